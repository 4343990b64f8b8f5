/*
 * Takes one API request from its target to its JSON answer. HedefCoz splits the target, the path
 * decides the scope, the key is checked against that scope, and only then does the matching branch
 * call the function that does the work. Refusals are thrown as Hata from any depth and become
 * answers in the handlers at the end of ApiIsleyici::Isle. Requests other than GET, and those with
 * a refused key, leave an audit record either way.
 */
#include "api_isleyici.h"

#include "aktarim.h"
#include "denetim.h"
#include "gunluk.h"
#include "icerik_aktarimi.h"
#include "kayit_istekleri.h"
#include "siparis_aktarimi.h"
#include "utf8.h"
#include "yuzde_kodlama.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <optional>

namespace rvz::sunucu {

namespace {

constexpr std::string_view kOnek = "/api/v1/";

// A refusal on its way to the caller: `durum` is the HTTP status. It has no base class, so the
// std::exception handler in Isle would not catch it.
struct Hata {
    int durum;
    std::string metin;
    std::optional<std::size_t> sira = std::nullopt;
};

// Bytes that are not valid UTF-8 are replaced, where dump would otherwise throw. Error texts quote
// the caller's path and are built inside catch blocks, from which a throw would leave Isle
// altogether.
ApiYaniti Json(int durum, const nlohmann::json& j) {
    return {durum, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

ApiYaniti HataYaniti(const Hata& h) {
    nlohmann::json j{{"error", h.metin}};
    // Tests for presence, not value, so place 0 is still sent as "index": 0.
    if (h.sira)
        j["index"] = *h.sira;
    return Json(h.durum, j);
}

struct Hedef {
    std::vector<std::string> parcalar; // the path after /api/v1/, split at '/'
    std::map<std::string, std::string> sorgu;
};

// "/api/v1/orders/42/ack?x=1" gives the segments orders, 42, ack and the query x=1. Splitting
// comes before decoding, so an encoded slash stays inside its segment. A trailing slash adds an
// empty segment, and there is always at least one. Nothing is returned for another prefix or an
// encoding that cannot be read.
std::optional<Hedef> HedefCoz(std::string_view hedef) {
    const auto soru = hedef.find('?');
    const auto yol = hedef.substr(0, soru);
    if (yol.substr(0, kOnek.size()) != kOnek)
        return std::nullopt;
    Hedef h;
    for (auto kalan = yol.substr(kOnek.size());;) {
        const auto bolu = kalan.find('/');
        auto p = YuzdeCoz(kalan.substr(0, bolu), false);
        if (!p)
            return std::nullopt;
        h.parcalar.push_back(*p);
        if (bolu == std::string_view::npos)
            break;
        kalan = kalan.substr(bolu + 1);
    }
    if (soru != std::string_view::npos) {
        auto sorgu = SorguCoz(hedef.substr(soru + 1));
        if (!sorgu)
            return std::nullopt;
        h.sorgu = std::move(*sorgu);
    }
    return h;
}

// Gives `yoksa` when the parameter is absent, and a 400 when it is present but not wholly a number
// within the range. For "limit" (1 to 1000), "1000" passes while "1001", "10x" and an empty value
// are refused.
std::int64_t SorguSayisi(const Hedef& h, const std::string& ad, std::int64_t yoksa, std::int64_t enAz,
                         std::int64_t enCok) {
    const auto it = h.sorgu.find(ad);
    if (it == h.sorgu.end())
        return yoksa;
    std::int64_t d = 0;
    const auto& s = it->second;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (hata != std::errc{} || son != s.data() + s.size() || d < enAz || d > enCok)
        throw Hata{400, "'" + ad + "' " + std::to_string(enAz) + " ile " + std::to_string(enCok) +
                            " arasında bir tamsayı olmalı"};
    return d;
}

// The number is part of the address, so text such as "0", "-3" or "12a", or a number too big for
// 64 bits, is a 404, not a 400.
std::int64_t SiparisNo(const std::string& s) {
    std::int64_t d = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (hata != std::errc{} || son != s.data() + s.size() || d <= 0)
        throw Hata{404, "Sipariş bulunamadı: " + s};
    return d;
}

// An empty body is a parse error too, and so a 400. Without this translation the exception would
// end as a 500 in Isle.
nlohmann::json GovdeCoz(const std::string& govde) {
    try {
        return nlohmann::json::parse(govde);
    } catch (const nlohmann::json::parse_error& e) {
        throw Hata{400, "Gövde geçerli bir JSON değil (bayt " + std::to_string(e.byte) + ")."};
    }
}

struct Yol {
    std::string_view yontem;
    std::vector<std::string_view> kalip; // "{}" matches any one segment
    std::string_view kapsam;             // empty: no key needed
    bool yazar;                          // audited
};

} // namespace

ApiIsleyici::ApiIsleyici(IsOrtami& ortam) : ortam_(ortam), denetci_(ortam.saat) {}

// The order of the checks decides the answer: an unknown address is a 404 before any key is asked
// for, then comes 401 for the key, 403 for its scope, and 405 for a known path with the wrong
// method. Nothing is written before all of these have passed.
ApiYaniti ApiIsleyici::Isle(const ApiIstegi& istek) {
    std::string anahtarAdi;
    std::string ayrinti = istek.yontem + " " + istek.hedef.substr(0, istek.hedef.find('?'));
    bool yazar = istek.yontem != "GET";
    // Captures by reference, so it records the key's name and the flags as they stand when it is
    // called. A failed audit write is only logged: the work is already done or refused, and the
    // answer must still go out.
    auto denetle = [&](std::string_view sonuc, const std::string& ek) {
        try {
            auto b = ortam_.depo.Al();
            Denetle(ortam_, *b, CagriBaglami{{}, istek.adres, {}, {}},
                    {"api", sonuc, anahtarAdi,
                     // cut at a byte count, so mended to whole UTF-8 characters (a path may carry any bytes)
                     Utf8Onar(ayrinti.substr(0, 200) + (ek.empty() ? "" : ": " + ek.substr(0, 300)))});
        } catch (const std::exception& e) {
            Gunluk(std::string("API denetim kaydı yazılamadı: ") + e.what());
        }
    };
    try {
        const auto hedef = HedefCoz(istek.hedef);
        if (!hedef)
            throw Hata{404, "Böyle bir adres yok: " + istek.hedef.substr(0, 200)};
        const auto& p = hedef->parcalar;
        const auto yolVar = [&](std::initializer_list<std::string_view> kalip) {
            if (p.size() != kalip.size())
                return false;
            std::size_t i = 0;
            for (auto k : kalip) {
                if (k != "{}" && k != p[i])
                    return false;
                ++i;
            }
            return true;
        };
        const auto yol = [&](std::string_view yontem, std::initializer_list<std::string_view> kalip) {
            return istek.yontem == yontem && yolVar(kalip);
        };
        // Answered before the key check, so the document can be read without a key.
        if (yol("GET", {"openapi.json"}))
            return {200, ApiBelgesi()};

        // Everything else needs a key with the path's scope.
        std::string_view kapsam;
        // Import kinds are addressed by one segment alone; "invoices/5" finds no kind and ends as
        // a 404.
        const AktarimTuru* tur = p.size() == 1 ? AktarimTuruBul(p[0]) : nullptr;
        if (tur)
            kapsam = tur->kapsam;
        else if (!p.empty() && p[0] == "orders")
            kapsam = "orders";
        else if (!p.empty() && p[0] == "registrations")
            kapsam = "registrations";
        else if (p.size() == 2 && p[0] == "content" && IcerikTuruVar(p[1]))
            kapsam = "content";
        else
            throw Hata{404, "Böyle bir adres yok: " + istek.hedef.substr(0, 200)};

        constexpr std::string_view kBearer = "Bearer ";
        std::optional<ApiKimligi> kimlik;
        {
            // The block lets go of this connection before the work below takes its own from the
            // same Depo.
            auto b = ortam_.depo.Al();
            if (istek.yetki.rfind(kBearer, 0) == 0)
                kimlik = denetci_.Dogrula(*b, std::string_view(istek.yetki).substr(kBearer.size()));
        }
        if (!kimlik) {
            yazar = true; // a refused key is audited whatever it asked
            throw Hata{401, istek.yetki.empty() ? "API anahtarı gerekli: 'Authorization: Bearer ANAHTAR'."
                                                : "API anahtarı geçersiz ya da iptal edilmiş."};
        }
        // Set as soon as the key is known, so that later refusals are audited under its name; a
        // 401 is recorded with none.
        anahtarAdi = kimlik->ad;
        if (!kimlik->Kapsar(kapsam))
            throw Hata{403, "Bu anahtarın '" + std::string(kapsam) + "' kapsamı yok."};

        ApiYaniti y;
        std::string ozet;
        if (tur) {
            if (istek.yontem != "PUT")
                throw Hata{405, "Bu adres yalnızca PUT kabul eder."};
            const auto sonuc = Aktar(ortam_.depo, *tur, GovdeCoz(istek.govde));
            y = Json(200, {{"inserted", sonuc.eklenen}, {"updated", sonuc.guncellenen}});
            ozet = std::to_string(sonuc.eklenen) + " eklendi, " + std::to_string(sonuc.guncellenen) +
                   " güncellendi";
        } else if (kapsam == "content") {
            if (istek.yontem != "PUT")
                throw Hata{405, "Bu adres yalnızca PUT kabul eder."};
            ozet = IcerikYaz(ortam_.depo, p[1], GovdeCoz(istek.govde));
            y = Json(200, {{"updated", true}});
        } else if (yol("GET", {"orders"})) {
            y = Json(200, SiparisleriVer(ortam_.depo, SorguSayisi(*hedef, "after", 0, 0, INT64_MAX),
                                         SorguSayisi(*hedef, "limit", 100, 1, kEnCokSiparisListesi)));
        } else if (yol("POST", {"orders", "{}", "ack"})) {
            if (!SiparisAlindi(ortam_.depo, SiparisNo(p[1]), ortam_.saat()))
                throw Hata{404, "Sipariş bulunamadı: " + p[1]};
            // Answers with the parsed number, not the path's text: "007" comes back as 7.
            y = Json(200, {{"IDNO", SiparisNo(p[1])}, {"acknowledged", true}});
        } else if (yol("PUT", {"orders", "{}"})) {
            if (!SiparisGuncelle(ortam_.depo, SiparisNo(p[1]), GovdeCoz(istek.govde)))
                throw Hata{404, "Sipariş bulunamadı: " + p[1]};
            y = Json(200, {{"IDNO", SiparisNo(p[1])}, {"updated", true}});
        } else if (yol("GET", {"registrations"})) {
            const auto it = hedef->sorgu.find("state");
            const auto durum = KayitDurumuCoz(it == hedef->sorgu.end() ? "pending" : it->second);
            if (!durum)
                throw Hata{400, "'state' pending, approved ya da rejected olmalı."};
            y = Json(200, KayitIstekleri(ortam_.depo, *durum));
        } else if (yol("POST", {"registrations", "{}", "approve"})) {
            const auto g = GovdeCoz(istek.govde);
            // In this order because `g` is const: indexing something that is not an object throws,
            // and an absent key may not be indexed at all.
            if (!g.is_object() || !g.contains("KULLANICIADI") || !g["KULLANICIADI"].is_string())
                throw Hata{422, "'KULLANICIADI' (metin) gerekli: makinenin bağlanacağı kullanıcı."};
            const auto sonuc = KayitOnayla(ortam_.depo, p[1], g["KULLANICIADI"].get<std::string>(), Simdi());
            if (sonuc == KayitSonucu::istekYok)
                throw Hata{404, "Bu makinenin kayıt isteği yok: " + p[1]};
            if (sonuc == KayitSonucu::kullaniciYok)
                throw Hata{422, "Böyle bir kullanıcı yok: " + g["KULLANICIADI"].get<std::string>()};
            y = Json(200, {{"BILGISAYARID", p[1]}, {"state", "approved"}});
            ozet = p[1] + " -> " + g["KULLANICIADI"].get<std::string>();
        } else if (yol("POST", {"registrations", "{}", "reject"})) {
            if (KayitReddet(ortam_.depo, p[1]) == KayitSonucu::istekYok)
                throw Hata{404, "Bu makinenin kayıt isteği yok: " + p[1]};
            y = Json(200, {{"BILGISAYARID", p[1]}, {"state", "rejected"}});
            // Reached when the path exists but no branch above took the method, which makes it a
            // 405; anything else is a 404.
            ozet = p[1];
        } else if (yolVar({"orders"}) || yolVar({"orders", "{}", "ack"}) || yolVar({"orders", "{}"}) ||
                   yolVar({"registrations"}) || yolVar({"registrations", "{}", "approve"}) ||
                   yolVar({"registrations", "{}", "reject"})) {
            throw Hata{405, "Bu adres " + istek.yontem + " kabul etmez."};
        } else {
            throw Hata{404, "Böyle bir adres yok: " + istek.hedef.substr(0, 200)};
        }
        if (yazar)
            denetle("basarili", ozet);
        return y;
    } catch (const Hata& h) {
        if (yazar)
            denetle("reddedildi", std::to_string(h.durum) + " " + h.metin);
        return HataYaniti(h);
    } catch (const AktarimHatasi& e) {
        if (yazar)
            denetle("reddedildi", "422 #" + std::to_string(e.Sira()) + " " + e.what());
        return HataYaniti({422, e.what(), e.Sira()});
    } catch (const std::exception& e) {
        // The cause goes to the log and the audit; the caller gets only a fixed text.
        Gunluk(std::string("API isteği başarısız (") + ayrinti + "): " + e.what());
        if (yazar)
            denetle("hatali", e.what());
        return HataYaniti({500, std::string(kVeritabaniHatasi)});
    }
}

} // namespace rvz::sunucu
