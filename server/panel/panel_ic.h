// What the back office's pages share: the request as a page sees it, the answers a page gives, and
// the table of pages that makes the menu.
#pragma once

#include "api_isleyici.h"
#include "html.h"
#include "ortam.h"
#include "personel.h"

#include <map>
#include <string>
#include <vector>

namespace rvz::sunucu::panel {

// A refusal shown as a page with its status ("Bu işlem için yönetici yetkisi gerekli." …).
struct PanelHatasi {
    int durum;
    std::string metin;
};

struct Baglam {
    IsOrtami& ortam;
    const ApiIstegi& ham;
    std::vector<std::string> yol; // the segments after /yonetim/
    std::map<std::string, std::string> sorgu;
    std::map<std::string, std::string> form; // a POST's fields (its token already checked)
    PanelOturumu oturum;
    std::string anahtar; // the session cookie's key
    std::string ozet{};  // what a POST changed, for the audit row the dispatcher writes

    bool Post() const { return ham.yontem == "POST"; }
    bool Yonetici() const { return oturum.rol == PersonelRolu::yonetici; }
    // Raises 403 unless the staff member is a manager.
    void YoneticiGerekli() const;
    // A query or form field, or `yoksa`.
    std::string Sorgu(const std::string& ad, std::string yoksa = {}) const;
    std::string Alan(const std::string& ad, std::string yoksa = {}) const;
    // A field that must be present and not empty; 400 otherwise.
    std::string GerekliAlan(const std::string& ad, std::string_view ne) const;

    // Writes an audit row for this request ("yonetim", the staff member's name, the address).
    void Denetle(std::string_view sonuc, const std::string& ayrinti) const;

    // A whole page of section `bolum`.
    ApiYaniti Sayfa(std::string_view bolum, std::string_view baslik, const std::string& govde) const;
    // After a change: back to `hedef` with a message for the next page (303, so a reload does not repeat it).
    ApiYaniti Yonlendir(const std::string& hedef, const std::string& bildirim) const;
};

using SayfaIsleyici = ApiYaniti (*)(Baglam&);

struct Bolum {
    std::string_view ad;     // the path's first segment
    std::string_view baslik; // in the menu
    bool yoneticiye;         // only managers see it
    SayfaIsleyici isle;
};
const std::vector<Bolum>& Bolumler();

// The sections' pages.
ApiYaniti KayitlarSayfasi(Baglam& b);
ApiYaniti BayilerSayfasi(Baglam& b);
ApiYaniti SiparislerSayfasi(Baglam& b);
ApiYaniti IcerikSayfasi(Baglam& b);
ApiYaniti PostaKutusuSayfasi(Baglam& b);
ApiYaniti DenetimSayfasi(Baglam& b);

ApiYaniti HtmlYaniti(int durum, std::string govde);

} // namespace rvz::sunucu::panel
