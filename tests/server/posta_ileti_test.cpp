// Mails as the distributor's mail program sees them: sent through a real SMTP server and
// decoded by Python's mail parser, not by our own code.
#include "posta_ortam.h"

namespace rvz::sunucu::test {
namespace {

// Drops only the "\r" of a pair, since the match starts there and one character is erased:
// "a\r\nb" becomes "a\nb". The search starts over each time, so "\r\r\n" also ends as "\n", while
// a "\r" with no "\n" after it stays.
std::string Satirlar(std::string s) {
    for (std::size_t i; (i = s.find("\r\n")) != std::string::npos;)
        s.erase(i, 1);
    return s;
}

// One case: baslik, govde and yanitla go into the outbox, and the fields after them are what the
// parser must read back.
struct Ileti {
    const char* ad;
    std::string baslik, govde, yanitla;
    std::string konu;          // the Subject after decoding
    std::string yanitAdresi;   // Reply-To, empty when it must be left out
    std::string beklenenGovde; // the text after decoding (lines end in "\n")
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const Ileti& i, std::ostream* o) {
    *o << i.ad;
}

class PostaIletisi : public ::testing::TestWithParam<Ileti> {};

TEST_P(PostaIletisi, OkunurVeBaslikEklenemez) {
    const auto& d = GetParam();
    SmtpAlici alici;
    ASSERT_NE(alici.Port(), 0);
    PostaKutusu kutu;
    const auto no = kutu.Ekle(d.baslik, d.govde, d.yanitla);
    const auto a = AktariciAyarlari(alici.Port());
    PostaGonderici(kutu.Depo(), a, std::make_unique<SmtpTasiyici>(a)).Tur();

    const auto iletiler = alici.Iletiler();
    ASSERT_EQ(iletiler.size(), 1u);
    const auto& i = iletiler[0];
    // The whole array is compared, so a second envelope recipient fails the case as much as a
    // wrong one.
    EXPECT_EQ(i["rcpt_tos"], nlohmann::json::array({"siparis@parlavik.test"}));
    EXPECT_EQ(i["mail_from"], "b2b@parlavik.test");
    EXPECT_EQ(i["subject"], d.konu);
    EXPECT_EQ(i["reply_to"], d.yanitAdresi);
    EXPECT_EQ(i["content_type"], "text/plain");
    EXPECT_EQ(i["charset"], "utf-8");
    EXPECT_EQ(Satirlar(i["govde"]), d.beklenenGovde);
    // The full list in its order: a "Bcc" smuggled in through the subject or the reply address
    // would show up here as an extra name.
    std::vector<std::string> basliklar = {"Date",         "From",         "To",
                                          "Reply-To",     "Subject",      "Message-ID",
                                          "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
    // Index 3 is "Reply-To", so the order of the list above matters here too.
    if (d.yanitAdresi.empty())
        basliklar.erase(basliklar.begin() + 3);
    EXPECT_EQ(i["basliklar"], nlohmann::json(basliklar));
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(i["message_id"].get<std::string>().rfind("<b2b." + std::to_string(no) + ".", 0), 0u);
    EXPECT_NE(i["date"], "");
}

// Each line break character in a subject becomes a space, hence the two before "Bcc:". A reply
// address that is not a bare address is dropped, not repaired. A line holding only "." would end
// the mail in SMTP if sent as it is, so it must arrive unchanged. The names become test names and
// must be unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, PostaIletisi,
    ::testing::Values(
        Ileti{"TurkceUzunKonu", "Şifre Değiştirme İsteği — ĞÜŞİÖÇ ğüşıöç, uzun bir konu satırı ile",
              "Merhaba,\nSiparişim ne zaman çıkar?\n", "bayi@ornek.com.tr",
              "Şifre Değiştirme İsteği — ĞÜŞİÖÇ ğüşıöç, uzun bir konu satırı ile", "bayi@ornek.com.tr",
              "Merhaba,\nSiparişim ne zaman çıkar?\n"},
        Ileti{"KonudaSatirSonu", "Merhaba\r\nBcc: kurban@ornek.com", "metin", "bayi@ornek.com.tr",
              "Merhaba  Bcc: kurban@ornek.com", "bayi@ornek.com.tr", "metin\n"},
        Ileti{"YanitAdresindeSatirSonu", "Konu", "metin", "bayi@ornek.com\r\nBcc: kurban@ornek.com", "Konu",
              "", "metin\n"},
        Ileti{"YanitAdresiAdresDegil", "Konu", "metin", "Ali Veli <ali@ornek.com>", "Konu", "", "metin\n"},
        Ileti{"GovdedeNoktaVeBaslikSatirlari", "Konu", "bir\n.\n..\n\r\nSubject: sahte\r\n.\nQUIT\nson", "",
              "Konu", "", "bir\n.\n..\n\nSubject: sahte\n.\nQUIT\nson\n"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

} // namespace
} // namespace rvz::sunucu::test
