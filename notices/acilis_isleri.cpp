/*
 * Runs a list of start-up steps and calls a last function once all of them have ended. Each step
 * gets its own owner object and a completion that leads to Bitti, where one shared record counts
 * the open steps. The two fetch functions pass their value to yaz and then tell their end through
 * bitti.
 */
#include "acilis_isleri.h"

#include "hata_raporu.h"
#include "proxim.h"
#include "uzak_islem.h"
#include "uzak_islem_toplami.h"

#include <QPointer>

#include <memory>

namespace rvz::notices {

namespace {

// kalan equals the number of false entries in bittiMi, and both vectors are indexed by the step's
// number.
struct Adimlar {
    std::vector<QPointer<QObject>> sahipler;
    std::vector<bool> bittiMi;
    std::size_t kalan = 0;
    std::exception_ptr hata;
    std::function<void()> sonunda;
};

void Bitti(const std::shared_ptr<Adimlar>& a, std::size_t i, std::exception_ptr hata) {
    if (a->bittiMi[i])
        return;
    const auto bitir = [&a](std::size_t j) {
        a->bittiMi[j] = true;
        --a->kalan;
    };
    bitir(i);
    // Deleted later and not at once, because this owner's completion may be the code running now.
    if (a->sahipler[i])
        a->sahipler[i]->deleteLater();
    if (hata && !a->hata) {
        // With four steps where the second fails, kalan goes 4, 3, 2, and closing the last two
        // brings it to 0, so sonunda runs in this same call.
        a->hata = std::move(hata);
        // Gone now, before their completions come.
        for (std::size_t j = i + 1; j < a->bittiMi.size(); ++j)
            if (!a->bittiMi[j]) {
                bitir(j);
                delete a->sahipler[j].data();
            }
    }
    if (a->kalan != 0)
        return;
    a->sonunda();
    app::HataRaporla(a->hata);
}

} // namespace

void AdimlariBirlikte(QObject* pencere, std::vector<AcilisAdimi> adimlar, std::function<void()> sonunda) {
    auto a = std::make_shared<Adimlar>();
    a->bittiMi.assign(adimlar.size(), false);
    a->kalan = adimlar.size();
    a->sonunda = std::move(sonunda);
    // The owners of all steps exist before the first one starts, since a step that fails at once
    // deletes the later ones.
    for (std::size_t i = 0; i < adimlar.size(); ++i)
        a->sahipler.emplace_back(new QObject(pencere));
    if (adimlar.empty()) {
        a->sonunda();
        return;
    }
    app::UzakIslemToplami birlikte;
    // A step that ended at once with an error has ended the ones after it: they do not start.
    for (std::size_t i = 0; i < adimlar.size(); ++i)
        if (!a->bittiMi[i])
            adimlar[i](a->sahipler[i], [a, i](std::exception_ptr hata) { Bitti(a, i, std::move(hata)); });
}

void KayanYaziAl(QObject* sahip, const app::TOturum& oturum, std::function<void(const QString&)> yaz,
                 AdimBitti bitti) {
    app::UzakIslem(
        sahip, oturum, 1, [](app::UzakCagri& c) { return c.Istemci().KayanYaziGetir(); },
        [yaz = std::move(yaz), bitti = std::move(bitti)](app::UzakSonuc<std::string>& s) {
            // yaz comes first because bitti can run the final function, which then finds the value
            // already delivered.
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
