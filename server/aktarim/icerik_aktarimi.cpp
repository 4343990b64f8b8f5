/*
 * Replaces the content that dealers see: two ordered picture lists in the duyurular table, and
 * named single values (banners and the news line) in icerik. IcerikYaz picks the writer by the
 * content's name and runs it in one transaction, committed at its end, so a refused item leaves
 * the earlier content in place. The helpers check shape, text and pictures, and report a refusal
 * as AktarimHatasi with the item's place in the list.
 */
#include "icerik_aktarimi.h"

#include "ortam.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace rvz::sunucu {

namespace {

// A picture sent as base64: JPEG, PNG, GIF or BMP (what the client shows), at most kEnCokResim.
std::string Resim(const nlohmann::json& v, std::size_t sira, const std::string& alan) {
    if (!v.is_string())
        throw AktarimHatasi(sira, "'" + alan + "' base64 metni olmalı");
    const auto& m = v.get_ref<const std::string&>();
    // Refuses by length before anything is allocated or decoded. For 2097152 bytes the limit is
    // 699050 * 4 + 4 = 2796204 characters, just what a picture of that size needs; line breaks and
    // spaces in the text count too.
    if (m.size() > kEnCokResim / 3 * 4 + 4)
        throw AktarimHatasi(sira, "'" + alan + "' en çok 2 MiB olabilir");
    std::string baytlar(m.size() / 4 * 3 + 3, '\0');
    std::size_t boy = 0;
    // sodium_init answers 1 when the library is already set up, so only a negative result is a
    // failure. With no end pointer given, the decoder also fails on text left over after the
    // base64.
    if (sodium_init() < 0 ||
        sodium_base642bin(reinterpret_cast<unsigned char*>(baytlar.data()), baytlar.size(), m.data(),
                          m.size(), "\n\r ", &boy, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        throw AktarimHatasi(sira, "'" + alan + "' geçerli bir base64 metni değil");
    // The text's length bounds the picture only to within the two bytes a base64 quantum may hold.
    if (boy > kEnCokResim)
        throw AktarimHatasi(sira, "'" + alan + "' en çok 2 MiB olabilir");
    baytlar.resize(boy);
    const auto basi = [&](std::string_view imza) { return baytlar.rfind(imza, 0) == 0; };
    // Compares the first decoded bytes, not a type named by the sender; an empty picture matches
    // none of them and is refused.
    if (!basi("\xFF\xD8\xFF") && !basi("\x89PNG\r\n\x1A\n") && !basi("GIF87a") && !basi("GIF89a") &&
        !basi("BM"))
        throw AktarimHatasi(sira, "'" + alan + "' JPEG, PNG, GIF ya da BMP resmi olmalı");
    return baytlar;
}

// `gerekli` asks for the key to be present, not for text in it, so Duyurular tests for an empty
// title itself. An optional field left out gives an empty string.
std::string Metni(const nlohmann::json& o, const char* ad, std::size_t enCok, std::size_t sira,
                  bool gerekli) {
    if (!o.contains(ad)) {
        if (gerekli)
            throw AktarimHatasi(sira, std::string("'") + ad + "' alanı gerekli");
        return {};
    }
    if (!o[ad].is_string())
        throw AktarimHatasi(sira, std::string("'") + ad + "' metin olmalı");
    try {
        return TemizMetin(o[ad].get<std::string>(), enCok, std::string("'") + ad + "'");
    } catch (const IsHatasi& e) {
        throw AktarimHatasi(sira, e.what());
    }
}

// Refusing unknown names makes a misspelt optional field an error instead of silently dropping it.
void Alanlar(const nlohmann::json& o, std::initializer_list<std::string_view> adlar, std::size_t sira) {
    if (!o.is_object())
        throw AktarimHatasi(sira, "öğe bir JSON nesnesi olmalı");
    for (const auto& [ad, _] : o.items())
        if (std::find(adlar.begin(), adlar.end(), ad) == adlar.end())
            throw AktarimHatasi(sira, "bilinmeyen alan '" + ad + "'");
}

// The announcements (reklam 0) or the advertisements (1): the list replaces the one there was.
std::string Duyurular(DepoBaglantisi& b, const nlohmann::json& liste, std::int64_t reklam) {
    if (!liste.is_array() || liste.size() > kEnCokDuyuru)
        throw AktarimHatasi(0, "gövde en çok " + std::to_string(kEnCokDuyuru) +
                                   " öğelik bir JSON dizisi olmalı");
    // Clears just the rows with this REKLAM, so the other list stays; an empty array therefore
    // empties the list.
    b.Calistir("DELETE FROM duyurular WHERE REKLAM = ?", {reklam});
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const auto& d = liste[i];
        Alanlar(d, {"BASLIK", "ARAMA", "RESIM"}, i);
        const auto baslik = Metni(d, "BASLIK", 200, i, true);
        if (baslik.empty())
            throw AktarimHatasi(i, "'BASLIK' boş olamaz");
        // SIRA counts from 1 in the order sent. A RESIM left out is stored as an empty Veri, while
        // one that is present must be a valid picture.
        b.Calistir("INSERT INTO duyurular (REKLAM, SIRA, BASLIK, ARAMA, RESIM) VALUES (?, ?, ?, ?, ?)",
                   {reklam, static_cast<std::int64_t>(i + 1), baslik, Metni(d, "ARAMA", 200, i, false),
                    d.contains("RESIM") ? Veri{Resim(d["RESIM"], i, "RESIM")} : Veri{}});
    }
    return std::to_string(liste.size()) + (reklam ? " reklam" : " duyuru");
}

void IcerikKoy(DepoBaglantisi& b, const std::string& ad, const std::string& deger) {
    b.Calistir(
        "INSERT INTO icerik (AD, DEGER) VALUES (?, ?) ON CONFLICT (AD) DO UPDATE SET DEGER = excluded.DEGER",
        {ad, Veri{deger}});
}

} // namespace

// Must name the same contents as the branches of IcerikYaz, which throws logic_error for a name it
// has no branch for.
bool IcerikTuruVar(std::string_view ad) {
    return ad == "announcements" || ad == "advertisements" || ad == "banners" || ad == "news-line";
}

std::string IcerikYaz(Depo& depo, std::string_view ad, const nlohmann::json& govde) {
    auto b = depo.Al();
    Islem islem(*b);
    std::string ozet;
    if (ad == "announcements" || ad == "advertisements") {
        ozet = Duyurular(*b, govde, ad == "advertisements" ? 1 : 0);
    } else if (ad == "banners") {
        Alanlar(govde, {"BANNER1", "BANNER2", "BANNER3"}, 0);
        // Writes the banners that were sent and leaves the others: a body with BANNER2 alone
        // doesn't touch BANNER1 or BANNER3.
        for (const auto& [banner, resim] : govde.items()) {
            IcerikKoy(*b, banner, Resim(resim, 0, banner));
            ozet += (ozet.empty() ? "" : ", ") + banner;
        }
    } else if (ad == "news-line") {
        Alanlar(govde, {"KAYANYAZI"}, 0);
        IcerikKoy(*b, "KAYANYAZI", Metni(govde, "KAYANYAZI", 2000, 0, true));
        ozet = "kayan yazı";
    } else {
        throw std::logic_error("bilinmeyen içerik: " + std::string(ad));
    }
    islem.Onayla();
    return ozet;
}

} // namespace rvz::sunucu
