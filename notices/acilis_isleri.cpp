#include "acilis_isleri.h"

#include "hata_raporu.h"
#include "proxim.h"
#include "uzak_islem.h"

#include <memory>

namespace rvz::notices {

namespace {

struct Sira {
    std::vector<AcilisAdimi> adimlar;
    std::function<void()> sonunda;
    std::size_t sonraki = 0;
};

void Surdur(const std::shared_ptr<Sira>& sira) {
    if (sira->sonraki == sira->adimlar.size()) {
        sira->sonunda();
        return;
    }
    auto& adim = sira->adimlar[sira->sonraki++];
    adim([sira](std::exception_ptr hata) {
        if (!hata) {
            Surdur(sira);
            return;
        }
        sira->sonunda();
        app::HataRaporla(hata);
    });
}

} // namespace

void AdimlariSirayla(std::vector<AcilisAdimi> adimlar, std::function<void()> sonunda) {
    Surdur(std::make_shared<Sira>(Sira{std::move(adimlar), std::move(sonunda)}));
}

void KayanYaziAl(QObject* sahip, const app::TOturum& oturum, std::function<void(const QString&)> yaz,
                 AdimBitti bitti) {
    app::UzakIslem(
        sahip, oturum, 1, [](app::UzakCagri& c) { return c.Istemci().KayanYaziGetir(); },
        [yaz = std::move(yaz), bitti = std::move(bitti)](app::UzakSonuc<std::string>& s) {
            if (s.Basarili())
                yaz(QString::fromStdString(s.Deger()));
            bitti(s.HatayiAl());
        });
}

void AcilisReklamAdetAl(QObject* sahip, const app::TOturum& oturum, std::function<void(int)> yaz,
                        std::function<void()> bitti) {
    app::UzakIslem(
        sahip, oturum, 1, [](app::UzakCagri& c) { return c.Istemci().AcilisReklamAdet(); },
        [yaz = std::move(yaz), bitti = std::move(bitti)](app::UzakSonuc<std::int32_t>& s) {
            s.HatayiAl();
            if (s.Basarili())
                yaz(s.Deger());
            bitti();
        });
}

} // namespace rvz::notices
