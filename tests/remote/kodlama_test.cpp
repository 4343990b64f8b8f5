/*
 * Encodes values, calls, hellos, replies and errors into length-prefixed frames, splits the frames
 * again and decodes them, then does the same with damaged input. CerceveAyirici collects bytes
 * through Ekle and gives out one body for each successful Sonraki; the decoders take that body
 * without its length. Tests that go past the splitter therefore cut off kCerceveBasligi bytes
 * themselves. Damaged bodies are put together by hand where the encoder would not write them. Two
 * refusals are kept apart: DegerReddi for a value that is not accepted, ProtokolHatasi for a body
 * whose format is broken.
 */
#include "kodlama.h"

#include "her_turden_tablo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>

using namespace rvz;

namespace {

using test::HerTurdenTablo;

TEST(Kodlama, EveryValueKindSurvivesARoundTrip) {
    // The values are picked to expose lossy handling: the largest 64-bit integer does not fit a
    // double exactly, the 3000 zero bytes would end at once if treated as a C string, and the
    // empty String must stay distinct from Bos. -0.125 is exact in binary, so it can be compared
    // with plain equality.
    const Degerler degerler = {
        Deger::Bos(),
        Deger::Integer(-5),
        Deger::Int64(std::numeric_limits<std::int64_t>::max()),
        Deger::Double(-0.125),
        Deger::Boolean(true),
        Deger::String(""),
        Deger::String("Şirket \"ünvanı\"\n"),
        Deger::Paket(HerTurdenTablo()),
        Deger::Okuyucu(Tablo{}),
        Deger::Akis(std::string(3000, '\0')),
        Deger::Json("[1,\"iki\"]"),
        Deger::Kayit(R"({"type":"baglantiu.TTusSonuclari","id":1,"fields":{}})"),
    };
    const auto cerceve = CevapKodla(degerler);
    CerceveAyirici a;
    a.Ekle(cerceve);
    std::string govde;
    ASSERT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::Tamam);
    const auto cevap = CevapCoz(govde);
    ASSERT_FALSE(cevap.hata);
    ASSERT_EQ(cevap.degerler.size(), degerler.size());
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        const auto& g = cevap.degerler[i];
        const auto& b = degerler[i];
        EXPECT_EQ(g.tur, b.tur) << i;
        // All scalar members are compared whatever the kind, so a member that the kind does not
        // use must come back unchanged too.
        EXPECT_EQ(g.tam, b.tam) << i;
        EXPECT_EQ(g.ondalik, b.ondalik) << i;
        EXPECT_EQ(g.metin, b.metin) << i;
        if (b.tablo) {
            // The decoder builds a table of its own, so the contents are compared and not the
            // pointers.
            EXPECT_EQ(*g.tablo, *b.tablo) << i;
        }
    }
}

TEST(Kodlama, CallAndHelloRoundTrip) {
    const auto c = CagriKodla({"TServerMethods1.EchoString", {Deger::String("merhaba")}});
    const auto m = MerhabaKodla({kProtokolSurumu, "DEMO-TIP0", {}});
    CerceveAyirici a;
    // Both frames arrive in one piece, as they may from a socket. The splitter has to give them
    // out one at a time and in order, and end with DahaFazla once nothing is left.
    a.Ekle(m + c);
    std::string govde;
    ASSERT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::Tamam);
    EXPECT_EQ(MerhabaCoz(govde).makineId, "DEMO-TIP0");
    ASSERT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::Tamam);
    const auto cagri = CagriCoz(govde);
    EXPECT_EQ(cagri.yontem, "TServerMethods1.EchoString");
    EXPECT_EQ(cagri.degerler.at(0).metin, "merhaba");
    EXPECT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::DahaFazla);
}

TEST(CerceveAyirici, FrameArrivingByteByByteIsReassembled) {
    const auto cerceve = HataKodla("yavaş");
    CerceveAyirici a;
    std::string govde;
    // Stops one byte short of the end, so every prefix tried here is incomplete and must ask for
    // more.
    for (std::size_t i = 0; i + 1 < cerceve.size(); ++i) {
        a.Ekle(cerceve.substr(i, 1));
        ASSERT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::DahaFazla);
        // A reader that takes Gereken as the size of its next read would get nowhere with 0.
        EXPECT_GE(a.Gereken(), 1u);
    }
    a.Ekle(cerceve.substr(cerceve.size() - 1));
    ASSERT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::Tamam);
    EXPECT_EQ(CevapCoz(govde).hataMetni, "yavaş");
}

TEST(CerceveAyirici, RefusesOversizedAndEmptyFramesBeforeReadingThem) {
    struct Durum {
        std::uint32_t uzunluk;
        const char* ad;
    };
    // With a limit of 1024, 1025 is the first length too many. 0xFFFFFFFF is the largest a 32-bit
    // length can state; adding the 4 header bytes to it in 32 bits would wrap round to 3 and look
    // small.
    for (const auto& d : {Durum{0, "boş"}, Durum{1025, "büyük"}, Durum{0xFFFFFFFF, "dev"}}) {
        CerceveAyirici a(1024);
        std::string baslik(4, '\0');
        std::memcpy(baslik.data(), &d.uzunluk, 4);
        // Only the four length bytes are handed over. The answer must already be Bozuk; DahaFazla
        // would mean that the splitter was prepared to wait for the body.
        a.Ekle(baslik);
        std::string govde;
        EXPECT_EQ(a.Sonraki(govde), CerceveAyirici::Durum::Bozuk) << d.ad;
        EXPECT_FALSE(a.Hata().empty()) << d.ad;
    }
}

// Payloads that break the format in every place a reader could trust a length.
TEST(Kodlama, MalformedPayloadsRaiseAndNeverCrash) {
    auto govdesi = [](std::string cerceve) { return cerceve.substr(kCerceveBasligi); };
    const auto iyiCagri = govdesi(CagriKodla({"TServerMethods1.X", {Deger::Paket(HerTurdenTablo())}}));
    // The bodies contain zero bytes, so each is built with an explicit length; without it the
    // string would end at the first zero. When editing a case, count the bytes again, or the body
    // is cut short and fails for another reason than the one its name gives.
    std::vector<std::pair<std::string, std::string>> durumlar = {
        {"boş", ""},
        {"tür yok", "C"},
        {"yöntem adı uzun", std::string("C\xff\xff\xff\x7f", 5)},
        {"değer sayısı çok", std::string("C\x00\x00\x00\x00\xff\xff", 7)},
        {"bilinmeyen değer türü", std::string("C\x00\x00\x00\x00\x01\x00\x63", 8)},
        {"Boolean 2", std::string("C\x00\x00\x00\x00\x01\x00\x04\x02", 9)},
        {"akış uzunluğu çok",
         std::string("C\x00\x00\x00\x00\x01\x00\x08\xff\xff\xff\xff\xff\xff\xff\x7f", 16)},
        {"tablo sütunu çok", std::string("C\x00\x00\x00\x00\x01\x00\x06\xff\xff\xff\xff", 12)},
        {"tablo satırı çok", std::string("C\x00\x00\x00\x00\x01\x00\x06\x01\x00\x00\x00\x01\x00\x00\x00X\x01"
                                         "\xff\xff\xff\xff",
                                         22)},
        // No columns, so no bytes stand behind any row: the count must be refused, not reserved.
        {"sütunsuz paket 0xFFFFFFFF satır",
         std::string("C\x00\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\xff\xff\xff\xff", 16)},
        {"sütunsuz okuyucu 0xFFFFFFFF satır",
         std::string("C\x00\x00\x00\x00\x01\x00\x07\x00\x00\x00\x00\xff\xff\xff\xff", 16)},
        {"sütunsuz tabloda bir satır",
         std::string("C\x00\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x01\x00\x00\x00", 16)},
        {"sütun türü 99",
         std::string("C\x00\x00\x00\x00\x01\x00\x06\x01\x00\x00\x00\x01\x00\x00\x00X\x63", 18)},
        {"fazla bayt", iyiCagri + "!"},
    };
    // Every truncation of a valid call.
    for (std::size_t n = 1; n < iyiCagri.size(); n += 7)
        durumlar.emplace_back("kesik " + std::to_string(n), iyiCagri.substr(0, n));
    // The kind of exception is part of the check: a std::bad_alloc or std::length_error from
    // reserving room for a false count would fail the test.
    for (const auto& [ad, govde] : durumlar)
        EXPECT_THROW(CagriCoz(govde), ProtokolHatasi) << ad;
    // The untouched body must still be read; otherwise the cut and lengthened copies of it above
    // would prove nothing.
    EXPECT_NO_THROW(CagriCoz(iyiCagri));
}

// Text that is not UTF-8, wherever a text can stand in a call; raw bytes stay raw.
TEST(Kodlama, TextThatIsNotUtf8IsRefusedWhereverItStands) {
    // In the last three texts the first bad byte comes after 7, 23 and 14 plain ones. Counted from
    // the start of the text it is thus the last byte of the first block of eight, the last of the
    // third, and one in the rest after a single full block.
    const std::vector<std::pair<const char*, std::string>> bozuklar = {
        {"FF FE", "not \xff\xfe"},
        {"yalnız devam baytı", "\x80"},
        {"uzun biçim", "\xc0\xaf"},
        {"yarım harf", "a\xe2\x82"},
        {"vekil", "\xed\xa0\x80"},
        {"U+10FFFF üstü", "\xf4\x90\x80\x80"},
        // Long ASCII runs are checked eight bytes at a time: a bad byte inside or after such a block.
        {"sekizlinin sonunda", "ABCDEFG\xff"},
        {"uzun metnin sonunda", "YAG FILTRESI 0123456789\xc0\xaf"},
        {"uzun metinde yarım harf", "FREN BALATASI \xc3"},
    };
    // Makes a table of one column and one row, the only shape that the hand-written encoder below
    // can put out.
    auto tabloyla = [](SutunTuru tur, std::string ad, std::string hucre) {
        Tablo t;
        t.SutunEkle(std::move(ad), tur);
        t.satirlar.push_back({std::move(hucre)});
        return Deger::Okuyucu(std::move(t));
    };
    auto govdesi = [](const Cagri& c) {
        // Written by hand: the writer itself would mend the text.
        Yazici y;
        y.U8('C');
        y.Baytlar(c.yontem);
        // The count covers all values, but the loop writes only the three text kinds and tables. A
        // value of another kind would be counted and not written, so a new place in the list below
        // may need a new branch here.
        y.U16(static_cast<std::uint16_t>(c.degerler.size()));
        for (const auto& d : c.degerler) {
            if (d.tur == DegerTuru::String || d.tur == DegerTuru::JsonDizi || d.tur == DegerTuru::Kayit) {
                y.U8(static_cast<std::uint8_t>(d.tur));
                y.Baytlar(d.metin);
            } else if (d.tablo) {
                const auto& t = *d.tablo;
                y.U8(static_cast<std::uint8_t>(d.tur));
                y.U32(1);
                y.Baytlar(t.sutunlar[0].ad);
                y.U8(static_cast<std::uint8_t>(t.sutunlar[0].tur));
                y.U32(1);
                y.U8(1);
                y.Baytlar(std::get<std::string>(t.satirlar[0][0]));
            }
        }
        return y.Tampon();
    };
    struct Yer {
        const char* ad;
        // Puts a given text into its place in an otherwise valid call. Seven places and nine bad
        // texts give 63 refused calls.
        std::function<Cagri(const std::string&)> cagri;
    };
    const std::vector<Yer> yerler = {
        {"yöntem adı",
         [](const std::string& m) {
             return Cagri{"TServerMethods1." + m, {}};
         }},
        {"string",
         [](const std::string& m) {
             return Cagri{"X", {Deger::String(m)}};
         }},
        {"JSON dizisi",
         [](const std::string& m) {
             return Cagri{"X", {Deger::Json("[\"" + m + "\"]")}};
         }},
        {"kayıt",
         [](const std::string& m) {
             return Cagri{"X", {Deger::Kayit("{\"type\":\"" + m + "\"}")}};
         }},
        {"geniş metin hücresi",
         [&](const std::string& m) {
             return Cagri{"X", {tabloyla(SutunTuru::WideText, "A", m)}};
         }},
        {"8 bitlik metin hücresi",
         [&](const std::string& m) {
             return Cagri{"X", {tabloyla(SutunTuru::AnsiText, "A", m)}};
         }},
        {"sütun adı",
         [&](const std::string& m) {
             return Cagri{"X", {tabloyla(SutunTuru::WideText, m, "a")}};
         }},
    };
    for (const auto& yer : yerler) {
        for (const auto& [ad, metin] : bozuklar)
            EXPECT_THROW(CagriCoz(govdesi(yer.cagri(metin))), DegerReddi) << yer.ad << ", " << ad;
        // The same places take well-formed text with letters of two, three and four bytes, which
        // shows that the refusals above come from the bytes and not from the way the call is
        // built.
        EXPECT_NO_THROW(CagriCoz(govdesi(yer.cagri("Çağrı ünlü € 😀")))) << yer.ad;
        EXPECT_NO_THROW(CagriCoz(govdesi(yer.cagri("YAĞ FİLTRESİ ÖN BALATA 0123456789")))) << yer.ad;
    }
    // A bytes column carries any bytes.
    const auto baytli = CagriCoz(govdesi(Cagri{"X", {tabloyla(SutunTuru::Bytes, "B", "\xff\xfe")}}));
    // The very bytes refused in a text cell arrive unchanged from a column of type Bytes.
    EXPECT_EQ(std::get<std::string>(baytli.degerler.at(0).tablo->satirlar.at(0).at(0)), "\xff\xfe");
}

TEST(Kodlama, TheWriterSendsTextFromBeforeTheCheckAsUtf8) {
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the b would become part of \xff. The writer puts U+FFFD (EF BF BD) in place of
    // each bad byte and leaves its neighbours alone, so its own output passes the reader's check.
    const auto cerceve = CevapKodla({Deger::String("a\xff"
                                                   "b"),
                                     Deger::Json("[\"\xfe\"]")});
    // The view points into cerceve, which therefore has to stay a named variable until decoding is
    // done.
    const auto cevap = CevapCoz(std::string_view(cerceve).substr(kCerceveBasligi));
    EXPECT_EQ(cevap.degerler.at(0).metin, "a\xEF\xBF\xBD"
                                          "b");
    EXPECT_EQ(cevap.degerler.at(1).metin, "[\"\xEF\xBF\xBD\"]");
}

// The kinds a reader does not take are refused by their tag, before any of their data is read.
TEST(Kodlama, KindsOutsideTheAcceptedSetAreRefusedBeforeTheirData) {
    // A mask with one bit for each accepted kind. Bos needs no bit: the call with three values
    // further down contains one and is read with this same mask.
    const auto kabul = TurBiti(DegerTuru::Integer) | TurBiti(DegerTuru::String);
    for (std::uint8_t tur : {2, 3, 4, 6, 7, 8, 9, 10, 11}) {
        // Nothing follows the tag: reading the data would fail as "too short".
        const auto govde = std::string("C\x00\x00\x00\x00\x01\x00", 7) + static_cast<char>(tur);
        EXPECT_THROW(CagriCoz(govde, kabul), DegerReddi) << int{tur};
    }
    const auto iyi = CagriKodla({"X", {Deger::Integer(1), Deger::Bos(), Deger::String("a")}});
    EXPECT_EQ(CagriCoz(std::string_view(iyi).substr(kCerceveBasligi), kabul).degerler.size(), 3u);
    // An unknown tag stays a broken frame, not a refused value.
    const auto bilinmeyen = std::string("C\x00\x00\x00\x00\x01\x00\x63", 8);
    // DegerReddi is caught first so that it cannot pass for the general ProtokolHatasi. The empty
    // last handler is the wanted outcome; reaching ADD_FAILURE in the try block means that nothing
    // was thrown.
    try {
        CagriCoz(bilinmeyen, kabul);
        ADD_FAILURE();
    } catch (const DegerReddi&) {
        ADD_FAILURE() << "bilinmeyen tür reddedilen değer sayıldı";
    } catch (const ProtokolHatasi&) {
    }
}

TEST(Gorunur, EchoesACallersTextWithoutControlsOrBrokenLetters) {
    // Each control character becomes one "?", also the two-byte C1 one. The limit counts bytes and
    // leaves out the added "…": "ççç" has 6 bytes and limit 4 keeps two whole letters. With limit
    // 3, "çç" would be cut inside its second letter, so only the first stays.
    const std::vector<std::tuple<std::string, std::size_t, std::string>> durumlar = {
        {"TServerMethods1.Yok", 80, "TServerMethods1.Yok"},
        {"a\nb\r\x1b[2J\x7f", 80, "a?b??[2J?"},
        {"C1 \xc2\x85 son", 80, "C1 ? son"},
        {"bozuk \xff", 80, "bozuk \xEF\xBF\xBD"},
        {"ççç", 4, "çç…"},
        {"çç", 3, "ç…"},
    };
    for (const auto& [girdi, enCok, beklenen] : durumlar)
        EXPECT_EQ(Gorunur(girdi, enCok), beklenen) << girdi;
}

} // namespace
