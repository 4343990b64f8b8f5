/*
 * Turns the rows of a server answer into tab captions and passes them to the caller one by one.
 * Reading and formatting happen in the first callback given to `UzakIslem`; the second delivers
 * the finished texts and then reports how the call ended.
 */
#include "balonlar.h"

#include "proxim.h"
#include "sekme_yukleyici.h"
#include "uzak_islem.h"

#include <QLocale>

#include <vector>

namespace rvz::notices {

QString EnKisaSayi(double sayi) {
    return QString::number(sayi, 'g', QLocale::FloatingPointShortest);
}

BalonBasliklari_t BalonBasliklari(const TDBXReader& satir) {
    // The order must follow `Balon`: `BalonYaz` casts the array index to that enum, so swapping
    // two entries would label the wrong tabs.
    return {app::SekmeBasligi(satir.GetInt32(0), QStringLiteral("Sepet")),
            app::SekmeBasligi(satir.GetInt32(1), QStringLiteral("Yeni Stoklar")),
            app::SekmeBasligi(satir.GetInt32(2), QStringLiteral("Kampanyalı")),
            app::SekmeBasligi(satir.GetInt32(3), QStringLiteral("Duyurular")),
            EnKisaSayi(satir.GetDouble(4)) + QStringLiteral("=Bakiyeler")};
}

void BalonYaz(QObject* sahip, const app::TOturum& oturum, std::function<void(Balon, const QString&)> yaz,
              std::function<void(std::exception_ptr)> bitti) {
    app::UzakIslem(
        sahip, oturum, 1,
        [](app::UzakCagri& c) {
            std::vector<BalonBasliklari_t> satirlar;
            auto* okuyucu = c.Istemci().BalonGetir(app::Devret(c.BilgiKopyasi()));
            while (okuyucu->Next())
                satirlar.push_back(BalonBasliklari(*okuyucu));
            return satirlar;
        },
        [yaz = std::move(yaz), bitti = std::move(bitti)](app::UzakSonuc<std::vector<BalonBasliklari_t>>& s) {
            if (s.Basarili())
                for (const auto& satir : s.Deger())
                    for (int i = 0; i < kBalonSayisi; ++i)
                        yaz(static_cast<Balon>(i), satir[static_cast<std::size_t>(i)]);
            // Runs after the last caption, and also when the call failed or brought no rows, where
            // `yaz` is not called.
            bitti(s.HatayiAl());
        });
}

} // namespace rvz::notices
