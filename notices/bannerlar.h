// The three banners of the main window, loaded once at start-up: the animated header banner, the
// animated strip under the header and the picture that scrolls above the news line.
#pragma once

#include "oturum.h"

#include <QByteArray>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace rvz {
class TKayanResim;
}

namespace rvz::notices {

enum class BannerTuru { baslik, ust, alt };

// Where the banners go in the main window.
struct BannerYerleri {
    QLabel* baslik = nullptr;    // header banner: the picture stretched into its place
    QLabel* ust = nullptr;       // strip under the header: as high as its picture, none without
    TKayanResim* alt = nullptr;  // picture scrolling in the notice bar, above the news line
    QWidget* altCubuk = nullptr; // the notice bar: the news line's height plus the picture's
};

inline constexpr int kBaslikBanneriGenisligi = 409;
inline constexpr int kBaslikBanneriYuksekligi = 100;
inline constexpr int kHaberSatiriYuksekligi = 40;
// A bottom picture needs more bytes than this to be shown.
inline constexpr int kAltBannerEnAzBayt = 10;

// A banner call's answer: the announced length, and the bytes when exactly as many arrived.
struct BannerCevabi {
    std::int64_t boy = 0;
    std::optional<QByteArray> baytlar;
};

// Puts an answer into its place (user-interface thread). A length of 0 empties the strip and the
// bottom picture (the header keeps its picture); incomplete bytes and pictures that do not decode
// change nothing.
void BannerGoster(const BannerYerleri& yerler, BannerTuru tur, const BannerCevabi& cevap);

// The header banner built into the program, shown until the server's one arrives.
QPixmap VarsayilanBaslikBanneri();

// The header banner's place: its picture or animation fills the place, keeping its proportions
// where the place is narrower than the picture (a narrow screen).
class TBaslikBanneri : public QLabel {
public:
    explicit TBaslikBanneri(QWidget* ust = nullptr);

protected:
    void paintEvent(QPaintEvent* olay) override;
};

// Loads one banner from the server into its place; `bitti` runs afterwards. Errors are silent (a
// refused connection has been told by BaglantiAc).
void BannerAl(QObject* sahip, const app::TOturum& oturum, BannerTuru tur, BannerYerleri yerler,
              std::function<void()> bitti);

} // namespace rvz::notices
