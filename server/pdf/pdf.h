// PDF documents (reports, receipts) drawn with cairo and pango on A4: on every page the firm and
// the title; on the first the header lines; a table that continues over pages with its column
// captions repeated, amounts right-aligned and never cut (the page turns to landscape when they
// do not fit upright); a totals row; footer lines; "Sayfa i / n" on every page.
#pragma once

#include <string>
#include <vector>

namespace rvz::sunucu {

struct PdfBelge {
    std::string firma; // drawn at the top of every page; empty: none
    std::string baslik;
    std::vector<std::string> ustBilgi;
    std::vector<std::string> sutunlar;
    std::vector<double> genislikler; // relative widths of the text columns; equal when empty
    std::vector<bool> sayisal;       // right-aligned columns shown whole (amounts); none when empty
    std::vector<std::vector<std::string>> satirlar;
    std::vector<std::string> toplamlar; // the totals row under the table; empty: none
    std::vector<std::string> altBilgi;
};

// The bytes of the PDF file.
std::string PdfYap(const PdfBelge& belge);

// "1.234.567,89": money as Turkish readers write it.
std::string TutarYazisi(double tutar);
// "31.12.2024" from an OLE Automation date.
std::string TarihYazisi(double oleTarih);

} // namespace rvz::sunucu
