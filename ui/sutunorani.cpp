#include "sutunorani.h"

#include "izgara.h"

#include <QTableView>

#include <algorithm>
#include <numeric>

namespace rvz {

std::vector<int> Paylastir(const std::vector<TSutunPayi>& paylar, int genislik) {
    const auto adet = paylar.size();
    std::vector<int> genislikler(adet);
    std::vector<bool> enAzda(adet, false);
    int enAzlar = 0;
    for (std::size_t i = 0; i < adet; ++i) {
        genislikler[i] = std::max(0, paylar[i].enAz);
        enAzlar += genislikler[i];
        // A column without weight only ever gets its minimum.
        enAzda[i] = paylar[i].agirlik <= 0;
    }
    if (enAzlar >= genislik)
        return genislikler;

    // Columns whose share falls below their minimum keep the minimum, which takes width from the
    // others: repeat until every remaining share is at least its minimum.
    long long kalan = 0;
    long long agirliklar = 0;
    for (bool degisti = true; degisti;) {
        degisti = false;
        kalan = genislik;
        agirliklar = 0;
        for (std::size_t i = 0; i < adet; ++i) {
            if (enAzda[i])
                kalan -= genislikler[i];
            else
                agirliklar += paylar[i].agirlik;
        }
        if (agirliklar == 0)
            break;
        for (std::size_t i = 0; i < adet; ++i)
            if (!enAzda[i] &&
                kalan * paylar[i].agirlik < static_cast<long long>(genislikler[i]) * agirliklar) {
                enAzda[i] = true;
                degisti = true;
            }
    }

    std::vector<std::size_t> paydaslar;
    std::vector<long long> artiklar(adet, 0);
    if (agirliklar == 0) {
        // Nothing to weigh by: the width above the minimums is shared evenly.
        paydaslar.resize(adet);
        std::iota(paydaslar.begin(), paydaslar.end(), std::size_t{0});
        kalan = genislik - enAzlar;
        for (std::size_t i : paydaslar) {
            genislikler[i] += static_cast<int>(kalan / static_cast<long long>(adet));
            artiklar[i] = kalan % static_cast<long long>(adet);
        }
        kalan %= static_cast<long long>(adet);
    } else {
        for (std::size_t i = 0; i < adet; ++i)
            if (!enAzda[i]) {
                paydaslar.push_back(i);
                const long long pay = kalan * paylar[i].agirlik;
                genislikler[i] = static_cast<int>(pay / agirliklar);
                artiklar[i] = pay % agirliklar;
            }
        long long dagitilan = 0;
        for (std::size_t i : paydaslar)
            dagitilan += genislikler[i];
        kalan -= dagitilan;
    }
    // The pixels lost to rounding, one each to the largest remainders (the first on a tie).
    std::stable_sort(paydaslar.begin(), paydaslar.end(),
                     [&](std::size_t a, std::size_t b) { return artiklar[a] > artiklar[b]; });
    for (std::size_t k = 0; k < paydaslar.size() && kalan > 0; ++k, --kalan)
        ++genislikler[paydaslar[k]];
    return genislikler;
}

void SutunlariOranla(TIzgara& izgara, int genislik) {
    izgara.Sigdir({.ayrilan = std::max(0, izgara.width() - genislik)});
}

void SutunlariEkranaGoreSigdir(TIzgara& izgara, int ekranGenisligi) {
    izgara.Sigdir({.icerik = ekranGenisligi <= kGenisEkranSiniri});
}

void IcerigeGenislet(TIzgara& izgara) {
    auto* tablo = izgara.Tablo();
    for (int i = 0; i < static_cast<int>(izgara.Sutunlar().size()); ++i)
        if (!tablo->isColumnHidden(i)) {
            const int oranli = tablo->columnWidth(i);
            tablo->resizeColumnToContents(i);
            tablo->setColumnWidth(i, std::max(oranli, tablo->columnWidth(i)));
        }
}

} // namespace rvz
