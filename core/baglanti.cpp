/*
 * Opens the server connection in one of two ways: through the settings' own TSunucuYolu when there
 * is one, otherwise over TCP. Ac makes the choice, and from then on a non-null yolBaglantisi_
 * steers the calls. Kopya builds a separate connection from the current settings.
 */
#include "baglanti.h"

#include "katalog.h"
#include "sunucu_adresi.h"

#include <cstdlib>
#include <cstring>

namespace rvz::app {

BaglantiParametreleri VarsayilanParametreler() {
    const auto adres = SunucuAdresiAl();
    BaglantiParametreleri p;
    p.host = adres.host;
    p.port = adres.port;
    p.tls.ekKok = kDagiticiKoku;
    const char* sifresiz = std::getenv("RUVIZEZEVUV_SIFRESIZ");
    // TLS is off only for the exact value "1"; an unset variable or a value such as "true" leaves
    // it on.
    p.tls.acik = !(sifresiz && std::strcmp(sifresiz, "1") == 0);
    return p;
}

TBaglanti::TBaglanti(BaglantiParametreleri parametreler) : parametreler_(std::move(parametreler)) {}

std::unique_ptr<TBaglanti> TBaglanti::Kopya() const {
    auto kopya = std::make_unique<TBaglanti>(parametreler_);
    if (Acik()) {
        try {
            kopya->Ac();
        } catch (const UzakHata&) {
            kopya->Kapat();
        }
    }
    return kopya;
}

void TBaglanti::Ac() {
    if (parametreler_.yol) {
        yolBaglantisi_ = parametreler_.yol->Ac(parametreler_);
        return;
    }
    // The settings are handed over at each open, so a change made through Parametreler takes
    // effect with the next Ac.
    auto& ayar = tcp_.Ayarlar();
    ayar.host = parametreler_.host;
    ayar.port = parametreler_.port;
    ayar.makineId = parametreler_.makineId;
    ayar.baglanmaSuresi = parametreler_.baglanmaSuresi;
    ayar.okumaSuresi = parametreler_.okumaSuresi;
    ayar.oturumAnahtari = parametreler_.oturumAnahtari;
    ayar.tls = parametreler_.tls;
    tcp_.Ac();
}

void TBaglanti::OturumaGec(const std::string& oturumAnahtari) {
    // Stored in the settings as well, so later copies and a reopened connection carry the key.
    parametreler_.oturumAnahtari = oturumAnahtari;
    tcp_.OturumaGec(oturumAnahtari);
}

std::vector<Cevap> TBaglanti::BirlikteYurut(const std::vector<Cagri>& cagrilar) {
    if (!yolBaglantisi_)
        return tcp_.BirlikteYurut(cagrilar);
    std::vector<Cevap> cevaplar;
    for (const auto& c : cagrilar) {
        const Uye* uye = TamAdlaBul(c.yontem);
        if (!uye)
            throw UzakHata("Bilinmeyen uzak yöntem: " + c.yontem);
        Cevap cevap;
        try {
            // A UzakHata becomes the answer of its own call and the remaining calls still run.
            // GonderilemediHatasi is caught first so that it ends the whole batch instead.
            cevap.degerler = yolBaglantisi_->Yurut(*uye, c.degerler);
        } catch (const GonderilemediHatasi&) {
            throw;
        } catch (const UzakHata& e) {
            cevap.hata = true;
            cevap.hataMetni = e.what();
        }
        cevaplar.push_back(std::move(cevap));
    }
    return cevaplar;
}

void TBaglanti::Kapat() {
    yolBaglantisi_.reset();
    tcp_.Kapat();
}

} // namespace rvz::app
