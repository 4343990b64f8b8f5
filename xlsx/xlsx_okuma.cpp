// The first sheet of an .xlsx workbook (Office Open XML: a zip of XML parts), read with minizip and
// pugixml: the workbook names its first sheet, the relations give its part, shared strings hold
// the texts the cells point at.
#include "xlsx_okuma.h"

#include <pugixml.hpp>
#include <unzip.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace rvz {

namespace {

// A part may unpack to at most this much; a workbook of 100,000 rows stays far below it.
constexpr std::uint64_t kEnCokParca = 512ull << 20;

class Zip {
public:
    explicit Zip(const std::string& dosya) : z_(unzOpen64(dosya.c_str())) {
        if (!z_)
            throw std::runtime_error("dosya bir .xlsx çalışma kitabı değil (zip olarak açılamadı): " + dosya);
    }
    ~Zip() { unzClose(z_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // The part's bytes, or nothing when the workbook has no such part.
    std::optional<std::string> Oku(const std::string& ad) {
        if (unzLocateFile(z_, ad.c_str(), 0) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 bilgi{};
        if (unzGetCurrentFileInfo64(z_, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            bilgi.uncompressed_size > kEnCokParca)
            throw std::runtime_error("çalışma kitabının bir parçası okunamadı ya da çok büyük: " + ad);
        if (unzOpenCurrentFile(z_) != UNZ_OK)
            throw std::runtime_error("çalışma kitabının bir parçası açılamadı: " + ad);
        std::string veri(static_cast<std::size_t>(bilgi.uncompressed_size), '\0');
        const int okunan = unzReadCurrentFile(z_, veri.data(), static_cast<unsigned>(veri.size()));
        unzCloseCurrentFile(z_);
        if (okunan < 0 || static_cast<std::size_t>(okunan) != veri.size())
            throw std::runtime_error("çalışma kitabının bir parçası bozuk: " + ad);
        return veri;
    }

private:
    unzFile z_;
};

pugi::xml_document Xml(const std::string& metin, const std::string& ad) {
    pugi::xml_document d;
    if (!d.load_buffer(metin.data(), metin.size()))
        throw std::runtime_error("çalışma kitabının XML parçası bozuk: " + ad);
    return d;
}

// All the text of a string item: a plain <t>, or the runs of rich text (phonetic hints left out).
std::string Metni(const pugi::xml_node& n) {
    std::string m;
    for (const auto& c : n.children()) {
        const std::string_view ad = c.name();
        if (ad == "t")
            m += c.text().get();
        else if (ad == "r")
            m += c.child("t").text().get();
    }
    return m;
}

// "C12" -> column 2 (from 0).
std::size_t SutunNo(std::string_view hucre) {
    std::size_t n = 0;
    for (char c : hucre) {
        if (c < 'A' || c > 'Z')
            break;
        n = n * 26 + static_cast<std::size_t>(c - 'A' + 1);
    }
    return n == 0 ? 0 : n - 1;
}

// The part of the workbook's first sheet, as its relations name it.
std::string IlkSayfa(Zip& zip) {
    const auto kitap = zip.Oku("xl/workbook.xml");
    const auto iliskiler = zip.Oku("xl/_rels/workbook.xml.rels");
    if (!kitap || !iliskiler)
        return "xl/worksheets/sheet1.xml";
    const auto k = Xml(*kitap, "workbook.xml");
    const std::string kimlik = k.child("workbook").child("sheets").child("sheet").attribute("r:id").value();
    const auto i = Xml(*iliskiler, "workbook.xml.rels");
    for (const auto& r : i.child("Relationships").children("Relationship"))
        if (kimlik == r.attribute("Id").value()) {
            std::string hedef = r.attribute("Target").value();
            return hedef.rfind("/", 0) == 0 ? hedef.substr(1) : "xl/" + hedef;
        }
    return "xl/worksheets/sheet1.xml";
}

} // namespace

std::vector<std::vector<std::string>> XlsxSatirlari(const std::string& dosya) {
    Zip zip(dosya);
    std::vector<std::string> ortak;
    if (const auto s = zip.Oku("xl/sharedStrings.xml")) {
        const auto d = Xml(*s, "sharedStrings.xml");
        for (const auto& si : d.child("sst").children("si"))
            ortak.push_back(Metni(si));
    }
    const auto ad = IlkSayfa(zip);
    const auto sayfa = zip.Oku(ad);
    if (!sayfa)
        throw std::runtime_error("çalışma kitabında sayfa yok: " + ad);
    const auto d = Xml(*sayfa, ad);
    std::vector<std::vector<std::string>> satirlar;
    for (const auto& row : d.child("worksheet").child("sheetData").children("row")) {
        // Rows and cells left empty are not in the file: their places stay empty here.
        const auto no = row.attribute("r").as_ullong(satirlar.size() + 1);
        if (no < satirlar.size() + 1 || no > 1'048'576)
            throw std::runtime_error("çalışma kitabının satır numaraları bozuk");
        satirlar.resize(no);
        auto& satir = satirlar.back();
        for (const auto& c : row.children("c")) {
            const auto sutun = c.attribute("r") ? SutunNo(c.attribute("r").value()) : satir.size();
            if (sutun > 16384)
                throw std::runtime_error("çalışma kitabının sütunları bozuk");
            const std::string_view tur = c.attribute("t").value();
            std::string deger;
            if (tur == "s") {
                const auto i = c.child("v").text().as_ullong(ortak.size());
                if (i >= ortak.size())
                    throw std::runtime_error("çalışma kitabında olmayan bir metne başvuru var");
                deger = ortak[i];
            } else if (tur == "inlineStr") {
                deger = Metni(c.child("is"));
            } else if (tur != "e") {
                deger = c.child("v").text().get();
            }
            if (satir.size() <= sutun)
                satir.resize(sutun + 1);
            satir[sutun] = std::move(deger);
        }
    }
    return satirlar;
}

} // namespace rvz
