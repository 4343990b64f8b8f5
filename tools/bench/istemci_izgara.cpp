// The client at 100,000 rows × 35 columns, offscreen: the dataset's memory beside the raw data,
// scrolling the grid page by page (the time of each frame), a header sort and a header filter.
#include "olcum.h"

#include "izgara.h"
#include "veriseti.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace rvz::bench {
namespace {

using saat = std::chrono::steady_clock;

double Ms(saat::time_point t0) {
    return std::chrono::duration<double, std::milli>(saat::now() - t0).count();
}

// A stock-list-like table: codes and names, counts, prices. `ham` gets the raw size of its
// cells (8 bytes a number, the bytes of a text).
Tablo BuyukTablo(int satir, std::size_t& ham) {
    // The types repeat every five columns: 7 integer, 7 double and 21 text. The cells filled in
    // below must follow the same i % 5 rule.
    Tablo t;
    for (int i = 0; i < 35; ++i)
        t.SutunEkle("S" + std::to_string(i), i % 5 == 0   ? SutunTuru::Integer
                                             : i % 5 == 1 ? SutunTuru::Double
                                                          : SutunTuru::WideText);
    static const char* adlar[] = {"FREN BALATASI ÖN", "YAĞ FİLTRESİ", "AMORTİSÖR ARKA SAĞ", "DEBRİYAJ SETİ",
                                  "BUJİ"};
    ham = 0;
    t.satirlar.reserve(static_cast<std::size_t>(satir));
    for (int r = 0; r < satir; ++r) {
        auto& s = t.satirlar.emplace_back();
        s.reserve(35);
        for (int i = 0; i < 35; ++i) {
            if (i % 5 == 0) {
                // 7919 shares no factor with 100,000, so at 100,000 rows each integer column holds
                // every value once, in scattered order. The largest product, 99,999 × 7919, is
                // about 792 million and fits an int; above some 271,000 rows it would not.
                s.emplace_back(std::int64_t{(r * 7919 + i) % 100000});
                ham += 8;
            } else if (i % 5 == 1) {
                s.emplace_back(((r * 31 + i) % 10000) * 1.25);
                ham += 8;
            } else {
                // Name and number both repeat every 5000 rows, so at 100,000 rows each text stands
                // in 20 rows of its column.
                auto m = std::string(adlar[(r + i) % 5]) + " " + std::to_string((r * 13 + i) % 5000);
                // The size is read before the move below empties the string; it counts UTF-8
                // bytes, not letters.
                ham += m.size();
                s.emplace_back(std::move(m));
            }
        }
    }
    return t;
}

int IzgaraOlc(const Ayarlar&) {
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A platform chosen by the user is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both live in this function for as long as
    // it does.
    int argc = 1;
    char ad[] = "ruvizezevuv-bench";
    char* argv[] = {ad, nullptr};
    // Declared before the grid: widgets need a living application, and destruction in reverse
    // order takes the grid down first.
    QApplication uygulama(argc, argv);

    std::size_t ham = 0;
    const auto paket = std::make_shared<const Tablo>(BuyukTablo(100000, ham));
    // Also declared before the grid, which is given its address, so it outlives the grid.
    TVeriSeti veri;
    auto t0 = saat::now();
    veri.PaketAta(paket);
    std::printf("100.000 × 35 paket veri setine: %.0f ms\n", Ms(t0));
    std::printf("veri seti belleği: %.1f MB, ham veri %.1f MB, oran %.2f (hedef ≤ 2)\n",
                static_cast<double>(veri.HucreBellegi()) / 1e6, static_cast<double>(ham) / 1e6,
                static_cast<double>(veri.HucreBellegi()) / static_cast<double>(ham));

    TIzgara izgara;
    std::vector<TIzgaraSutunu> sutunlar;
    // The field names must match the S0 to S34 that BuyukTablo creates; integer and double columns
    // are both shown as numbers.
    for (int i = 0; i < 35; ++i)
        sutunlar.push_back(
            {.alan = "S" + std::to_string(i), .cins = i % 5 < 2 ? SutunCinsi::Sayi : SutunCinsi::Metin});
    izgara.SutunlariTanimla(std::move(sutunlar));
    izgara.SiralamaAcik(true);
    izgara.resize(1280, 800);
    t0 = saat::now();
    izgara.VeriSetiBagla(&veri);
    izgara.show();
    // show() leaves the first painting to the event loop, so the events are run before the clock
    // is read.
    QApplication::processEvents();
    std::printf("ızgaraya bağlama ve ilk gösterim: %.0f ms\n", Ms(t0));

    auto* tablo = izgara.Tablo();
    Gecikmeler kareler;
    for (int i = 0; i < 1000; ++i) {
        t0 = saat::now();
        tablo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // repaint() paints at once, where update() would only queue a paint that could merge with
        // others; each sample therefore holds a whole frame.
        tablo->viewport()->repaint();
        QApplication::processEvents();
        kareler.Ekle(std::chrono::duration_cast<std::chrono::microseconds>(saat::now() - t0).count());
    }
    std::printf("1000 sayfa kaydırma: kare medyan %.2f ms, p95 %.2f ms (hedef ≤ 16 ms), en çok %.2f ms\n",
                kareler.Yuzdelik(50), kareler.Yuzdelik(95), kareler.Yuzdelik(100));

    for (const auto& [sutun, adi] : {std::pair{2, "metin"}, std::pair{1, "sayı"}}) {
        t0 = saat::now();
        tablo->sortByColumn(sutun, Qt::AscendingOrder);
        tablo->viewport()->repaint();
        std::printf("başlıktan sıralama (%s sütunu, 100.000 satır): %.0f ms (hedef ≤ 150 ms)\n", adi, Ms(t0));
    }
    // Column -1 asks the model for its natural order, so the filter is not timed on top of the
    // last sort.
    tablo->sortByColumn(-1, Qt::AscendingOrder);
    // Row 0 of the built table has "AMORTİSÖR ARKA SAĞ 2" here, a text that 20 rows share.
    const auto deger = veri.GosterimMetni(0, 2);
    t0 = saat::now();
    izgara.SuzgecAyarla(2, deger);
    tablo->viewport()->repaint();
    std::printf("başlık süzgeci (\"%s\", %zu satır kaldı): %.0f ms (hedef ≤ 150 ms)\n",
                deger.toUtf8().constData(), izgara.GorunenSatirlar().size(), Ms(t0));
    t0 = saat::now();
    izgara.SuzgeciTemizle();
    tablo->viewport()->repaint();
    std::printf("süzgecin kaldırılması: %.0f ms\n", Ms(t0));
    return 0;
}

const Kayit kayit{
    {"istemci-izgara",
     "100.000 × 35 veri seti belleği, ızgarada sayfa sayfa kaydırma, başlıktan sıralama ve süzgeç "
     "(ekransız)",
     IzgaraOlc}};

} // namespace
} // namespace rvz::bench
