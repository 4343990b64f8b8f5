/*
 * Turns a PdfBelge into the bytes of a PDF by running one layout routine twice. PdfYap measures
 * the columns to choose between upright and landscape, then calls Yerlestir once without drawing
 * to count the pages and once drawing, so that the footers can name the total. Cizici holds the
 * cairo surface, context and pango layout that measuring and drawing share; the output string is
 * complete only after its destructor has run. TutarYazisi and TarihYazisi stand apart and format
 * single values.
 */
#include "pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

namespace rvz::sunucu {

namespace {

// In points (1/72 inch): the short and long side of A4, the page margin, the height of a table row
// and the padding on each side of a cell.
constexpr double kA4Kisa = 595.0, kA4Uzun = 842.0, kKenar = 40.0, kSatir = 15.0, kBosluk = 4.0;
constexpr const char* kYazi = "DejaVu Sans 8";
constexpr const char* kKalin = "DejaVu Sans Bold 8";

// Cairo hands over the PDF in pieces, the last of them when the surface is finished; `hedef` is
// the string given to Cizici's constructor.
cairo_status_t Biriktir(void* hedef, const unsigned char* veri, unsigned int uzunluk) {
    static_cast<std::string*>(hedef)->append(reinterpret_cast<const char*>(veri), uzunluk);
    return CAIRO_STATUS_SUCCESS;
}

// Borrows the output string, which must outlive the object because cairo keeps writing to it until
// the destructor is done.
class Cizici {
public:
    explicit Cizici(std::string& cikti)
        : yuzey_(cairo_pdf_surface_create_for_stream(Biriktir, &cikti, kA4Kisa, kA4Uzun),
                 cairo_surface_destroy),
          cr_(cairo_create(yuzey_.get()), cairo_destroy),
          yerlesim_(pango_cairo_create_layout(cr_.get()), g_object_unref) {}
    // The context lets go of the surface first; finishing the surface then writes what is still
    // pending, without which the file would be cut short.
    ~Cizici() {
        cr_.reset();
        cairo_surface_finish(yuzey_.get());
    }
    Cizici(const Cizici&) = delete;
    Cizici& operator=(const Cizici&) = delete;

    // Before the first drawing: the page's size.
    void SayfaBoyu(double en, double boy) { cairo_pdf_surface_set_size(yuzey_.get(), en, boy); }

    // The width `metin` takes in `yazi`.
    double Olc(const std::string& metin, const char* yazi) {
        // A negative width lifts both the limit and the ellipsis, so the natural width is
        // measured.
        Hazirla(metin, yazi, -1, PANGO_ALIGN_LEFT);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(yerlesim_.get(), &w, &h);
        return w;
    }
    // Draws `metin` at (x, y) within `genislik`; a text too long is cut with an ellipsis.
    // Answers its height.
    double Yaz(const std::string& metin, double x, double y, double genislik, const char* yazi = kYazi,
               PangoAlignment hiza = PANGO_ALIGN_LEFT) {
        Hazirla(metin, yazi, genislik, hiza);
        cairo_move_to(cr_.get(), x, y);
        pango_cairo_show_layout(cr_.get(), yerlesim_.get());
        int w = 0, h = 0;
        pango_layout_get_pixel_size(yerlesim_.get(), &w, &h);
        return h;
    }
    void Cizgi(double x1, double x2, double y, double kalinlik = 0.5) {
        cairo_set_source_rgb(cr_.get(), 0, 0, 0);
        cairo_set_line_width(cr_.get(), kalinlik);
        cairo_move_to(cr_.get(), x1, y);
        cairo_line_to(cr_.get(), x2, y);
        cairo_stroke(cr_.get());
    }
    void Zemin(double x, double y, double en, double boy, double gri) {
        cairo_set_source_rgb(cr_.get(), gri, gri, gri);
        cairo_rectangle(cr_.get(), x, y, en, boy);
        cairo_fill(cr_.get());
        // Yaz sets no colour of its own; without this the text over a band would come out in the
        // band's grey.
        cairo_set_source_rgb(cr_.get(), 0, 0, 0);
    }
    void SayfaAtla() { cairo_show_page(cr_.get()); }

private:
    // One layout serves all texts, so every setting is written again on each call; otherwise a
    // width or alignment would carry over from the text before.
    void Hazirla(const std::string& metin, const char* yazi, double genislik, PangoAlignment hiza) {
        auto* fd = pango_font_description_from_string(yazi);
        pango_layout_set_font_description(yerlesim_.get(), fd);
        pango_font_description_free(fd);
        // Pango counts in units of 1/PANGO_SCALE (1024), so a width of 515 becomes 527360; -1
        // means no limit.
        pango_layout_set_width(yerlesim_.get(), genislik < 0 ? -1 : static_cast<int>(genislik * PANGO_SCALE));
        pango_layout_set_ellipsize(yerlesim_.get(),
                                   genislik < 0 ? PANGO_ELLIPSIZE_NONE : PANGO_ELLIPSIZE_END);
        pango_layout_set_alignment(yerlesim_.get(), hiza);
        pango_layout_set_text(yerlesim_.get(), metin.c_str(), -1);
    }

    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> yuzey_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_;
    std::unique_ptr<PangoLayout, void (*)(gpointer)> yerlesim_;
};

// Uses the server's local time zone.
std::string Bugun() {
    const std::time_t simdi = std::time(nullptr);
    std::tm t{};
    localtime_r(&simdi, &t);
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%02d.%02d.%04d %02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min);
    return tampon;
}

// Column widths for a table `genislik` wide: amounts get what their widest text needs, the text
// columns share the rest by their weights (at least what their captions need, when possible).
// Empty when the amounts do not fit.
std::vector<double> SutunGenislikleri(Cizici& c, const PdfBelge& b, double genislik, bool& butun) {
    // Turns false only when a text column must be cut. It is still true when the result is empty,
    // so a caller has to check both.
    butun = true;
    const std::size_t n = b.sutunlar.size();
    std::vector<double> w(n, 0.0);
    // A `sayisal` shorter than the columns leaves the remaining ones as text.
    const auto sayisal = [&](std::size_t i) { return i < b.sayisal.size() && b.sayisal[i]; };
    // Weights count only when there is one for each column; with any other number all columns
    // weigh the same.
    const auto oran = [&](std::size_t i) { return b.genislikler.size() == n ? b.genislikler[i] : 1.0; };
    double sabit = 0, basliklar = 0;
    std::vector<double> dogal(n, 0.0); // what each column's widest text needs
    for (std::size_t i = 0; i < n; ++i) {
        // Captions and totals are measured in bold and rows in the normal face, just as Yerlestir
        // draws them, with padding on both sides.
        double en = c.Olc(b.sutunlar[i], kKalin) + 2 * kBosluk;
        if (!sayisal(i))
            basliklar += en;
        for (const auto& satir : b.satirlar)
            if (i < satir.size())
                en = std::max(en, c.Olc(satir[i], kYazi) + 2 * kBosluk);
        if (i < b.toplamlar.size())
            en = std::max(en, c.Olc(b.toplamlar[i], kKalin) + 2 * kBosluk);
        dogal[i] = en;
        if (sayisal(i)) {
            w[i] = en;
            sabit += en;
        }
    }
    const double kalan = genislik - sabit;
    std::vector<std::size_t> metinler;
    for (std::size_t i = 0; i < n; ++i)
        if (!sayisal(i))
            metinler.push_back(i);
    // On an upright page the table is 515 wide, a quarter of which is 128.75. If the amounts take
    // 400 and the text captions need 150, the 115 left is below the smaller limit, 128.75, and the
    // result is empty.
    if (kalan < std::min(basliklar, genislik * 0.25) || (metinler.empty() && kalan < 0))
        return {};
    // Text columns: the narrow ones whole (codes, names that fit), the rest share what is left
    // by their weights and may be cut.
    std::sort(metinler.begin(), metinler.end(),
              [&](std::size_t a, std::size_t z) { return dogal[a] / oran(a) < dogal[z] / oran(z); });
    double bos = kalan, agirlik = 0;
    for (auto i : metinler)
        agirlik += oran(i);
    // Example with equal weights, 300 to share and needs of 50, 120 and 200: the share is 100, so
    // 50 fits; 250 over two gives 125, so 120 fits; the last gets the remaining 130 and is cut.
    // The sort by need per weight guarantees that once one column exceeds its share, none after it
    // would fit.
    for (std::size_t k = 0; k < metinler.size(); ++k) {
        const auto i = metinler[k];
        const double pay = bos * oran(i) / agirlik;
        if (dogal[i] <= pay) {
            w[i] = dogal[i];
            bos -= dogal[i];
            agirlik -= oran(i);
            continue;
        }
        for (std::size_t j = k; j < metinler.size(); ++j)
            w[metinler[j]] = bos * oran(metinler[j]) / agirlik;
        bos = 0;
        butun = false;
        break;
    }
    // Width left over goes to the text columns by weight, so the table fills the line.
    if (bos > 0 && !metinler.empty()) {
        double toplamOran = 0;
        for (auto i : metinler)
            toplamOran += oran(i);
        for (auto i : metinler)
            w[i] += bos * oran(i) / toplamOran;
    }
    // A table of amounts alone is stretched in proportion: widths of 100 and 200 on a 515 line are
    // each multiplied by 515/300.
    if (metinler.empty() && sabit > 0)
        for (std::size_t i = 0; i < n; ++i)
            w[i] *= genislik / sabit;
    return w;
}

// Lays the document out, drawing when `ciz`; answers the number of pages.
int Yerlestir(Cizici& c, const PdfBelge& b, double en, double boy, const std::vector<double>& w, bool ciz,
              int sayfaSayisi) {
    // `alt` is the lowest edge for content. Upright it is 842 - 40 - 18 = 784, which keeps rows
    // clear of the footer rule at 790.
    const double genislik = en - 2 * kKenar, alt = boy - kKenar - 18;
    const std::size_t n = b.sutunlar.size();
    const auto sayisal = [&](std::size_t i) { return i < b.sayisal.size() && b.sayisal[i]; };
    int sayfa = 1;
    // Shared by the lambdas below. Each change to `y` must happen in both passes, with only the
    // drawing under `ciz`; otherwise the passes would break pages at different rows and the
    // footers would name a wrong total.
    double y = 0;

    const auto sayfaBasi = [&] {
        y = kKenar;
        if (ciz && !b.firma.empty()) {
            c.Yaz(b.firma, kKenar, y, genislik / 2, "DejaVu Sans Bold 10");
            c.Yaz("Düzenlenme: " + Bugun(), kKenar + genislik / 2, y, genislik / 2, "DejaVu Sans 8",
                  PANGO_ALIGN_RIGHT);
        }
        if (!b.firma.empty())
            y += 16;
        const bool ilk = sayfa == 1;
        if (ciz)
            c.Yaz(ilk ? b.baslik : b.baslik + " (devam)", kKenar, y, genislik,
                  ilk ? "DejaVu Sans Bold 14" : "DejaVu Sans Bold 10");
        // With a firm and no header lines, page one starts its table at 40 + 16 + 22 + 9 = 87 and
        // its rows at 104 after the captions, which leaves room for 45 rows of 15 above 784.
        y += ilk ? 22 : 15;
        if (ilk)
            for (const auto& s : b.ustBilgi) {
                if (ciz)
                    c.Yaz(s, kKenar, y, genislik, "DejaVu Sans 9");
                y += 13;
            }
        if (ciz)
            c.Cizgi(kKenar, kKenar + genislik, y + 3, 1.0);
        y += 9;
    };
    // Sits at a fixed place below `alt` and leaves `y` alone. It prints the current `sayfa`, so it
    // must run before the number goes up.
    const auto sayfaSonu = [&] {
        if (!ciz)
            return;
        c.Cizgi(kKenar, kKenar + genislik, boy - kKenar - 12);
        c.Yaz(b.baslik, kKenar, boy - kKenar - 9, genislik * 0.7, "DejaVu Sans 7");
        c.Yaz("Sayfa " + std::to_string(sayfa) + " / " + std::to_string(sayfaSayisi), kKenar + genislik * 0.7,
              boy - kKenar - 9, genislik * 0.3, "DejaVu Sans 7", PANGO_ALIGN_RIGHT);
    };
    // Draws at the current `y` without moving it. A row with too few cells still advances `x`, so
    // its cells stay under their captions; cells beyond the last column are ignored.
    const auto satirYaz = [&](const std::vector<std::string>& satir, const char* yazi) {
        double x = kKenar;
        for (std::size_t i = 0; i < n; ++i) {
            if (i < satir.size())
                c.Yaz(satir[i], x + kBosluk, y + 2, w[i] - 2 * kBosluk, yazi,
                      sayisal(i) ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
            x += w[i];
        }
    };
    const auto basliklar = [&] {
        if (n == 0)
            return;
        if (ciz) {
            c.Zemin(kKenar, y, genislik, kSatir + 2, 0.86);
            satirYaz(b.sutunlar, kKalin);
        }
        y += kSatir + 2;
    };
    // The order matters: the footer belongs to the old page and its number, while the new heading
    // needs the raised number to be marked "(devam)".
    const auto yeniSayfa = [&] {
        sayfaSonu();
        if (ciz)
            c.SayfaAtla();
        ++sayfa;
        sayfaBasi();
    };

    sayfaBasi();
    basliklar();
    // Alternates the shading of rows and runs on across page breaks.
    bool tek = false;
    for (const auto& satir : b.satirlar) {
        if (y + kSatir > alt) {
            yeniSayfa();
            basliklar();
        }
        if (ciz) {
            if (tek)
                c.Zemin(kKenar, y, genislik, kSatir, 0.95);
            satirYaz(satir, kYazi);
        }
        tek = !tek;
        y += kSatir;
    }
    if (!b.toplamlar.empty()) {
        // When the totals move to a new page the captions are repeated there, so the sums never
        // stand without them.
        if (y + kSatir + 4 > alt) {
            yeniSayfa();
            basliklar();
        }
        if (ciz) {
            c.Cizgi(kKenar, kKenar + genislik, y + 1, 1.0);
            satirYaz(b.toplamlar, kKalin);
        }
        y += kSatir + 4;
    }
    y += 8;
    // Footer lines that spill over get the page heading but no captions, as no table follows.
    for (const auto& s : b.altBilgi) {
        if (y + kSatir > alt)
            yeniSayfa();
        if (ciz)
            c.Yaz(s, kKenar, y, genislik, "DejaVu Sans Bold 9");
        y += 14;
    }
    // The last page gets its footer but no SayfaAtla; cairo puts it out when the surface is
    // finished.
    sayfaSonu();
    return sayfa;
}

} // namespace

std::string PdfYap(const PdfBelge& belge) {
    std::string cikti;
    {
        Cizici c(cikti);
        // Upright when everything fits whole; across when it fits better there.
        double en = kA4Kisa, boy = kA4Uzun;
        bool butun = true, yatayButun = true;
        auto w = SutunGenislikleri(c, belge, en - 2 * kKenar, butun);
        if (!belge.sutunlar.empty() && (w.empty() || !butun)) {
            auto yatay = SutunGenislikleri(c, belge, kA4Uzun - 2 * kKenar, yatayButun);
            // Landscape (762 wide instead of 515) is taken when the amounts do not fit upright or
            // when it shows every text whole. If both directions would cut text, the page stays
            // upright.
            if (!yatay.empty() && (w.empty() || yatayButun)) {
                std::swap(en, boy);
                w = std::move(yatay);
            }
            if (w.empty()) { // amounts too wide even across: equal shares
                std::swap(en, boy);
                w.assign(belge.sutunlar.size(),
                         (en - 2 * kKenar) / static_cast<double>(belge.sutunlar.size()));
            }
        }
        // Measuring has drawn nothing so far, so the size can still change here.
        c.SayfaBoyu(en, boy);
        const int sayfalar = Yerlestir(c, belge, en, boy, w, false, 0);
        Yerlestir(c, belge, en, boy, w, true, sayfalar);
    }
    return cikti;
}

// 1234567.891 is first printed as "1234567.89"; a dot then goes before each digit that has a
// multiple of three digits from itself to the end, giving "1.234.567,89". The split relies on the
// "." of the C locale.
std::string TutarYazisi(double tutar) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.2f", std::fabs(tutar));
    std::string s = tampon;
    const auto nokta = s.find('.');
    std::string tam = s.substr(0, nokta), sonuc;
    for (std::size_t i = 0; i < tam.size(); ++i) {
        if (i > 0 && (tam.size() - i) % 3 == 0)
            sonuc += '.';
        sonuc += tam[i];
    }
    // The sign depends on the rounded value, so -0.004 becomes "0,00" and not "-0,00".
    return (tutar < 0 && std::round(std::fabs(tutar) * 100) != 0 ? "-" : "") + sonuc + "," +
           s.substr(nokta + 1);
}

// 25569 is the number of days from the OLE epoch, 30.12.1899, to 01.01.1970. 45657 thus becomes
// day 20088, or "31.12.2024". The value carries no time zone, so it is read back as UTC; local
// time could shift the day.
std::string TarihYazisi(double oleTarih) {
    const auto saniye = static_cast<std::time_t>(std::llround((oleTarih - 25569.0) * 86400.0));
    std::tm t{};
    gmtime_r(&saniye, &t);
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return tampon;
}

} // namespace rvz::sunucu
