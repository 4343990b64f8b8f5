/*
 * Builds a one-sheet workbook in memory-sized steps: the rows become sheet XML, that XML and the
 * fixed package parts go into a zip archive in a temporary file, and the finished file is read
 * back as a byte string. Text passes through the escaper before it enters any XML, both for cells
 * and for the sheet's name. The parts refer to one another by path, relationship id and style
 * index, so a change to one of these must be repeated in the others. A failed write surfaces as an
 * exception, and the temporary file is removed on every way out once its guard exists.
 */
#include "xlsx_yazma.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace rvz {

namespace {

constexpr std::string_view kXmlBasi = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Characters XML 1.0 does not allow (controls other than tab and line breaks, U+FFFE and U+FFFF)
// are left out.
std::string Kacis(std::string_view s) {
    std::string o;
    o.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        // U+FFFE and U+FFFF are the UTF-8 bytes EF BF BE and EF BF BF; masking the last bit of the
        // third byte matches both. The loop's own step skips the first byte, so only two more are
        // added here.
        if (u == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE) {
            i += 2;
            continue;
        }
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else if (c == '"')
            o += "&quot;";
        else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        else
            o += c;
    }
    return o;
}

// Turns a zero-based column index into its letters. There is no zero digit in this numbering,
// hence the minus one before each division: 0 gives A, 25 gives Z, and 27 becomes 28, yields B,
// then 1 yields A in front, making AB.
std::string SutunHarfi(std::size_t sutun) {
    std::string h;
    for (++sutun; sutun > 0; sutun = (sutun - 1) / 26)
        h.insert(h.begin(), static_cast<char>('A' + (sutun - 1) % 26));
    return h;
}

// Cell references are one-based in rows, so the first cell is A1. An empty row still gets its
// element, and an empty text still gets its cell.
std::string SayfaXml(const std::vector<std::vector<XlsxHucre>>& satirlar) {
    std::string o(kXmlBasi);
    o += "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const auto no = std::to_string(i + 1);
        o += "<row r=\"" + no + "\">";
        for (std::size_t j = 0; j < satirlar[i].size(); ++j) {
            const auto ref = SutunHarfi(j) + no;
            // Style 1 is the second entry of cellXfs in xl/styles.xml, the one with the bold font;
            // cells without the attribute take entry 0.
            const char* stil = i == 0 ? " s=\"1\"" : "";
            if (const auto* d = std::get_if<double>(&satirlar[i][j])) {
                char m[40];
                // Fifteen significant digits keep 0.1 as 0.1, where seventeen would print
                // 0.10000000000000001. The longest result, with sign and exponent, is well under
                // the buffer's 40 bytes.
                std::snprintf(m, sizeof m, "%.15g", *d);
                o += "<c r=\"" + ref + "\"" + stil + "><v>" + m + "</v></c>";
            } else {
                // Inline strings spare the package a shared string table. The space attribute
                // keeps leading and trailing blanks from being dropped.
                o += "<c r=\"" + ref + "\"" + stil + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                     Kacis(std::get<std::string>(satirlar[i][j])) + "</t></is></c>";
            }
        }
        o += "</row>";
    }
    return o + "</sheetData></worksheet>";
}

// Adds one complete, deflated entry to the open archive. The three calls must run in this order,
// and the first that fails stops the rest and raises with the entry's name.
void Ekle(zipFile z, const char* ad, const std::string& icerik) {
    zip_fileinfo bilgi{};
    bilgi.tmz_date.tm_year = 1980; // the archive's earliest date; a day 0 is no date
    bilgi.tmz_date.tm_mday = 1;
    if (zipOpenNewFileInZip(z, ad, &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK ||
        zipWriteInFileInZip(z, icerik.data(), static_cast<unsigned>(icerik.size())) != ZIP_OK ||
        zipCloseFileInZip(z) != ZIP_OK)
        throw std::runtime_error(std::string("xlsx yazılamadı: ") + ad);
}

} // namespace

std::string XlsxYaz(const std::vector<std::vector<XlsxHucre>>& satirlar, std::string_view sayfaAdi) {
    // The sheet's name: at most 31 characters (counted as UTF-8 code points), none of []:*?/\ .
    std::string ad;
    std::size_t harf = 0;
    for (char c : sayfaAdi) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut falls before the 32nd
        // character and never inside one. Forbidden characters count towards the 31 although they
        // are dropped below.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++harf > 31)
            break;
        if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos)
            ad += c;
    }
    // Reached for an empty name and for one made up only of forbidden characters, such as "[]".
    if (ad.empty())
        ad = "Sayfa1";
    char yol[] = "/tmp/rvz-xlsx-XXXXXX";
    // mkstemp creates the file under a unique name; the descriptor is closed because minizip opens
    // the file by its path.
    const int fd = ::mkstemp(yol);
    if (fd < 0)
        throw std::runtime_error("xlsx için geçici dosya açılamadı");
    ::close(fd);
    // Removes the temporary file on return and on exceptions alike. It is declared after the path
    // it points to, so the path outlives it.
    struct Sil {
        const char* yol;
        ~Sil() { std::remove(yol); }
    } sil{yol};
    zipFile z = zipOpen(yol, APPEND_STATUS_CREATE);
    if (!z)
        throw std::runtime_error("xlsx yazılamadı");
    try {
        Ekle(
            z, "[Content_Types].xml",
            std::string(kXmlBasi) +
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "<Override PartName=\"/xl/styles.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></"
                "Types>");
        Ekle(
            z, "_rels/.rels",
            std::string(kXmlBasi) +
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"xl/workbook.xml\"/></Relationships>");
        // The sheet's r:id must match the worksheet relationship's id in
        // xl/_rels/workbook.xml.rels.
        Ekle(z, "xl/workbook.xml",
             std::string(kXmlBasi) +
                 "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"" +
                 Kacis(ad) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
        Ekle(z, "xl/_rels/workbook.xml.rels",
             std::string(kXmlBasi) +
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                 "Target=\"styles.xml\"/></Relationships>");
        // Font 1 is the bold one and the second cellXfs entry selects it. Spreadsheet programs
        // reserve the first two fills for none and gray125, so both are listed though the cells
        // use only fill 0.
        Ekle(z, "xl/styles.xml",
             std::string(kXmlBasi) +
                 "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                 "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                 "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                 "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                 "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                 "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
                 "borderId=\"0\"/></cellStyleXfs>"
                 "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                 "xfId=\"0\"/>"
                 "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                 "applyFont=\"1\"/></cellXfs>"
                 "</styleSheet>");
        Ekle(z, "xl/worksheets/sheet1.xml", SayfaXml(satirlar));
    } catch (...) {
        // Releases the archive handle before the exception goes on; the result is ignored so that
        // the first error is the one reported.
        zipClose(z, nullptr);
        throw;
    }
    // Closing writes the zip's central directory, so it must succeed before the file is read back.
    // It stands outside the try block, which keeps a failure here from closing the handle twice.
    if (zipClose(z, nullptr) != ZIP_OK)
        throw std::runtime_error("xlsx yazılamadı");
    std::ifstream f(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace rvz
