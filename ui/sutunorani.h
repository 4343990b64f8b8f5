// Column widths: the visible columns share the grid's width in proportion to their weights,
// none narrower than its minimum; only when even the minimums do not fit does the grid scroll
// sideways.
#pragma once

#include <vector>

namespace rvz {

class TIzgara;

// Screens at most this wide give every column at least the width of what it shows.
constexpr int kGenisEkranSiniri = 1152;

struct TSutunPayi {
    int agirlik = 1; // share of what is left above the minimums
    int enAz = 0;    // never narrower than this
};

// Widths that add up to `genislik`, in proportion to the weights; a column whose share would be
// below its minimum gets its minimum and the others share the rest. Pixels lost to rounding go to
// the largest remainders. When the minimums alone are wider, every column gets its minimum. When
// no column has a weight, the width left above the minimums is shared evenly.
std::vector<int> Paylastir(const std::vector<TSutunPayi>& paylar, int genislik);

// Fits the grid's visible columns into `genislik`, counted like the grid's own width: the row
// indicator, the frame and the vertical scroll bar come off it. What the caller keeps aside
// (grid width − genislik) stays aside while the grid keeps the columns fitted (TIzgara::Sigdir).
void SutunlariOranla(TIzgara& izgara, int genislik);

// The list grids' rule: on a screen wider than 1152 pixels each column at least as wide as its
// caption, otherwise at least as wide as what it shows; the rest of the width by weights.
void SutunlariEkranaGoreSigdir(TIzgara& izgara, int ekranGenisligi);

// Widens each visible column that is narrower than what it shows (amounts cut in half are
// unreadable); the grid then scrolls sideways.
void IcerigeGenislet(TIzgara& izgara);

} // namespace rvz
