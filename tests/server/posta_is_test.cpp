// The two mail members through the real protocol: what lands in the outbox, and the mails
// the distributor receives from it.
#include "is_ortam.h"
#include "posta_ortam.h"
#include "yonetim.h"

#include <sstream>

namespace rvz::sunucu::test {
namespace {

// A placeholder can stand for a value but not for a column name, so sutun is joined into the SQL
// and must be a literal from the test; sirano is bound.
Veri OutboxAlani(const std::string& sutun, std::int64_t sirano) {
    return DemoSunucu::Ornek().Depom().Al()->Tek("SELECT " + sutun + " FROM posta_kutusu WHERE SIRANO = ?",
                                                 {sirano});
}

// The highest number counts as the mail just stored, so call this right after the sending call,
// with nothing else writing to the shared outbox in between.
std::int64_t SonPosta() {
    return DemoSunucu::Ornek().Depom().Al()->TekSayi("SELECT MAX(SIRANO) FROM posta_kutusu");
}

// Sends the form with the connection's own machine name and the other fields empty, then returns
// the number of the row it left in the outbox.
std::int64_t Normal(const std::string& baslik, const std::string& konu) {
    Istemci i("DEMO-TIP0");
    const std::string e;
    i->MailGonserCariNormal("DEMO-TIP0", baslik, e, e, e, e, e, e, e, e, e, e, e, e, e, e, konu);
    return SonPosta();
}

// The outbox entry of one mail in the admin listing.
std::string Listede(std::int64_t sirano) {
    std::ostringstream cikti, ilerleme;
    YonetimKomutu(DemoSunucu::Ornek().Depom(), {"outbox"}, cikti, ilerleme);
    const auto s = cikti.str();
    // The space after the number keeps "#4 " from matching the entry "#42 ".
    const auto bas = s.find("#" + std::to_string(sirano) + " ");
    // The entry runs up to the next line that starts with "#". For the last entry find gives npos,
    // and substr cuts the oversized length at the end of the text. An unknown number gives an
    // empty string.
    return bas == std::string::npos ? std::string() : s.substr(bas, s.find("\n#", bas) - bas);
}

// The client sends the lines of the text joined by commas, quoting a line that holds a
// comma, a quote, a space or a control character; the mail shows the lines again.
struct Metin_ {
    // gonderilen is the text as the client sends it, satirlar the lines expected in the mail,
    // joined by "\n".
    const char* ad;
    std::string gonderilen, satirlar;
};

void PrintTo(const Metin_& m, std::ostream* o) {
    *o << m.ad;
}

class MailMetni : public ::testing::TestWithParam<Metin_> {};

TEST_P(MailMetni, SatirlarinaAyrilir) {
    const auto govde = Metin(OutboxAlani("GOVDE", Normal("Konu", GetParam().gonderilen)));
    const std::string bolum = "Mesaj\n-----\n";
    // Must stop the test here: npos plus the 12 bytes of bolum would wrap round to 11, and the
    // next line would compare from a meaningless offset.
    ASSERT_NE(govde.find(bolum), std::string::npos) << govde;
    // Compares everything up to the end of the body, so the message must be its last section and
    // close with a single added line end.
    EXPECT_EQ(govde.substr(govde.find(bolum) + bolum.size()), GetParam().satirlar + "\n");
}

// Inside quotes a comma is text and a doubled quote stands for one, so "a, ""b""",son gives the
// lines a, "b" and son. Text that breaks the quoting rule, by a bare space or a quote left open,
// is kept whole, commas included, rather than split in part.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, MailMetni,
    ::testing::Values(Metin_{"TekKelime", "Merhaba", "Merhaba"},
                      Metin_{"TirnakliIkinciSatir", "Merhaba,\"iki kelime\"", "Merhaba\niki kelime"},
                      Metin_{"IcerdeVirgulVeTirnak", "\"a, \"\"b\"\"\",son", "a, \"b\"\nson"},
                      Metin_{"BosSatir", "ilk,,son", "ilk\n\nson"}, Metin_{"TekBosSatir", "\"\"", ""},
                      Metin_{"KuralaUymayanOldugibi", "Merhaba dünya, nasılsın", "Merhaba dünya, nasılsın"},
                      Metin_{"KapanmayanTirnakOldugibi", "\"açık,son", "\"açık,son"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Returns the first mail with this subject, or nullptr. The pointer leads into the caller's
// vector, so that vector must outlive it and stay unchanged.
const nlohmann::json* Konulu(const std::vector<nlohmann::json>& iletiler, const std::string& konu) {
    for (const auto& i : iletiler)
        if (i["subject"] == konu)
            return &i;
    return nullptr;
}

// The registered block and the outbox speak for the machine of the connection, whatever the
// form says it came from.
TEST(MailFormlari, KayitliBilgisayarBaglantininkidir) {
    struct Durum {
        const char* baglanti;
        const char* yazilan;
    };
    // The written name is in turn the connection's own, another machine's, empty and made up; the
    // expected result is the connection's name each time.
    for (const auto& d : {Durum{"DEMO-TIP0", "DEMO-TIP0"}, Durum{"DEMO-TIP0", "DEMO-TIP2"},
                          Durum{"DEMO-TIP0", ""}, Durum{"DEMO-TIP2", "UYDURMA-123"}}) {
        Istemci i(d.baglanti);
        const std::string e;
        i->MailGonserCariNormal(d.yazilan, "Makine", e, e, e, e, e, e, e, e, e, e, e, e, e, e, "Merhaba");
        const auto posta = SonPosta();
        const auto govde = Metin(OutboxAlani("GOVDE", posta));
        EXPECT_EQ(Metin(OutboxAlani("BILGISAYARID", posta)), d.baglanti) << d.yazilan;
        EXPECT_NE(govde.find(std::string("Bilgisayar ID: ") + d.baglanti + "\n"), std::string::npos) << govde;
        // Only a different, non-empty name can be required to be absent: the connection's own name
        // belongs in the body, and searching for an empty string succeeds at position 0.
        if (std::string_view(d.yazilan) != d.baglanti && *d.yazilan) {
            EXPECT_EQ(govde.find(d.yazilan), std::string::npos) << govde;
        }
    }
}

// Stores one mail of each form, checks the listing while they wait, delivers them, then checks the
// received mails and what is left in the outbox.
TEST(MailFormlari, DagiticiyaFirmaBilgisiVeYanitAdresiyleGider) {
    auto b = DemoSunucu::Ornek().Depom().Al();
    const auto cari = b->Sorgula("SELECT CARIKOD, CARIADI, EMAIL FROM cariler WHERE CARINO = 1");
    const auto kod = Metin(cari.satirlar[0][0]), ad = Metin(cari.satirlar[0][1]),
               eposta = Metin(cari.satirlar[0][2]);
    // With an empty registered address the Reply-To comparison below would prove nothing.
    ASSERT_FALSE(eposta.empty());

    const auto mail = Normal("Sipariş hakkında: ğüşiöç ĞÜŞİÖÇ", "Merhaba,\"iki kelime, virgül\"");
    Istemci i("DEMO-TIP0");
    i->MailGonserCari("DEMO-TIP0", "Şifre Değiştirme İsteği", "YAZILAN FİRMA", "Adres", "", "Kadıköy",
                      "İstanbul", "0216 000 0000", "", "", "", "Yetkili Kişi", "BAYI", "Yeni-Şifre 42",
                      "yazilan@ornek.com", "");
    const auto istek = SonPosta();
    // Listede gives an empty string for a missing entry, so these two matches also make sure that
    // the password's absence is checked on a real entry.
    EXPECT_NE(Listede(istek).find("BEKLİYOR"), std::string::npos);
    EXPECT_NE(Listede(istek).find("(istenen şifre saklı)"), std::string::npos);
    EXPECT_EQ(Listede(istek).find("Yeni-Şifre 42"), std::string::npos);

    SmtpAlici alici;
    ASSERT_NE(alici.Port(), 0);
    const auto a = AktariciAyarlari(alici.Port());
    // The outbox is shared with the other tests of this program, so this pass may deliver their
    // waiting mails too; the two wanted ones are therefore picked by subject, not by position.
    PostaGonderici(DemoSunucu::Ornek().Depom(), a, std::make_unique<SmtpTasiyici>(a)).Tur(true);

    const auto iletiler = alici.Iletiler();
    const auto* normal = Konulu(iletiler, "Sipariş hakkında: ğüşiöç ĞÜŞİÖÇ");
    const auto* sifre = Konulu(iletiler, "Şifre Değiştirme İsteği");
    // Both pointers are dereferenced below, so a missing mail has to end the test here.
    ASSERT_TRUE(normal && sifre);
    for (const auto* ileti : {normal, sifre}) {
        const auto govde = (*ileti)["govde"].get<std::string>();
        EXPECT_EQ((*ileti)["reply_to"], eposta);
        // The registered details must stand before whatever the sender typed. The received text
        // still has its CRLF line ends, hence "\r\n" in the searched strings.
        const auto yazilan = govde.find(ileti == normal ? "Mesaj\r\n" : "İstek formunda yazılanlar");
        EXPECT_LT(govde.find("Kayıtlı firma bilgileri"), yazilan) << govde;
        EXPECT_NE(govde.find("Cari kodu: " + kod), std::string::npos) << govde;
        EXPECT_NE(govde.find("Firma adı: " + ad), std::string::npos);
        EXPECT_NE(govde.find("Kullanıcı: BAYI"), std::string::npos);
    }
    EXPECT_NE((*normal)["govde"].get<std::string>().find("Merhaba\r\niki kelime, virgül"), std::string::npos);
    // The typed company name and address appear in the request as typed, next to the registered
    // name checked in the loop; Reply-To still comes from the registered record.
    const auto sifreGovdesi = (*sifre)["govde"].get<std::string>();
    EXPECT_NE(sifreGovdesi.find("Firma adı: YAZILAN FİRMA"), std::string::npos);
    EXPECT_NE(sifreGovdesi.find("Mail: yazilan@ornek.com"), std::string::npos);
    EXPECT_NE(sifreGovdesi.find("İstenen şifre: Yeni-Şifre 42"), std::string::npos);

    // Delivered: the password has left the outbox.
    EXPECT_EQ(Sayi(OutboxAlani("DURUM", mail)), static_cast<std::int64_t>(PostaDurumu::Gonderildi));
    // The relay received the password in the mail, yet after delivery neither the SIFRE column nor
    // the stored body may hold it, and the listing no longer reports one.
    EXPECT_EQ(Metin(OutboxAlani("SIFRE", istek)), "");
    EXPECT_EQ(Metin(OutboxAlani("GOVDE", istek)).find("Yeni-Şifre"), std::string::npos);
    EXPECT_NE(Listede(istek).find("GÖNDERİLDİ"), std::string::npos);
    EXPECT_EQ(Listede(istek).find("şifre saklı"), std::string::npos);
}

} // namespace
} // namespace rvz::sunucu::test
