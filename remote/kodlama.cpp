/*
 * Turns values, tables and messages into little-endian bytes and back. An encoder opens a frame
 * with CerceveBaslat, appends its fields to one Yazici and closes with CerceveBitir, which fills
 * in the length. A decoder takes the payload without that length, has GovdeBaslat check the type
 * byte, reads the fields in the order they were written and normally ends with SonuBekle. Message
 * fields carry no names on the wire, so a write and its matching read must change together. Broken
 * framing raises ProtokolHatasi; a well-bounded value that is refused raises its subclass
 * DegerReddi.
 */
#include "kodlama.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rvz {

namespace {
constexpr std::size_t kOnAyrilanSatir = 1u << 16;
} // namespace

// Numbers are copied straight from and to memory, so 0x0102 goes out as 02 01; a big-endian host
// would send 01 02.
static_assert(std::endian::native == std::endian::little,
              "the wire format is written for little-endian hosts");

void Yazici::U16(std::uint16_t v) {
    tampon_.append(reinterpret_cast<const char*>(&v), 2);
}
void Yazici::U32(std::uint32_t v) {
    tampon_.append(reinterpret_cast<const char*>(&v), 4);
}
void Yazici::U64(std::uint64_t v) {
    tampon_.append(reinterpret_cast<const char*>(&v), 8);
}
void Yazici::F64(double v) {
    tampon_.append(reinterpret_cast<const char*>(&v), 8);
}
// The repair comes before Baytlar because the length prefix must count the repaired bytes.
// Okuyucu::Metin at the other end would refuse the raw ones.
void Yazici::Metin(std::string_view s) {
    // Text that came into the database before it was checked still goes out as UTF-8.
    if (!Utf8Gecerli(s)) {
        Baytlar(Utf8Onar(s));
        return;
    }
    Baytlar(s);
}
// The length counts bytes, not characters: "iş" goes out as 3 and three bytes, since ş takes two
// in UTF-8.
void Yazici::Baytlar(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    tampon_.append(s);
}

// The other reads all end up here, so this one check bounds them. n is compared with what is left,
// as adding a huge n to konum_ could wrap. A failed read leaves konum_ where it was. The returned
// view points into the caller's buffer and lives no longer than that.
std::string_view Okuyucu::Ham(std::size_t n) {
    if (n > Kalan())
        throw ProtokolHatasi("ileti beklenenden kısa");
    auto parca = veri_.substr(konum_, n);
    konum_ += n;
    return parca;
}
std::uint8_t Okuyucu::U8() {
    return static_cast<std::uint8_t>(Ham(1)[0]);
}
std::uint16_t Okuyucu::U16() {
    std::uint16_t v;
    // The field can sit at any offset, where reading through a cast pointer could be misaligned.
    std::memcpy(&v, Ham(2).data(), 2);
    return v;
}
std::uint32_t Okuyucu::U32() {
    std::uint32_t v;
    std::memcpy(&v, Ham(4).data(), 4);
    return v;
}
std::uint64_t Okuyucu::U64() {
    std::uint64_t v;
    std::memcpy(&v, Ham(8).data(), 8);
    return v;
}
double Okuyucu::F64() {
    double v;
    std::memcpy(&v, Ham(8).data(), 8);
    return v;
}
std::string Okuyucu::Metin() {
    auto s = Baytlar();
    if (!Utf8Gecerli(s))
        throw DegerReddi("geçersiz karakter (UTF-8 olmayan metin)");
    return s;
}
std::string Okuyucu::Baytlar() {
    const auto n = U32();
    // Ham checks the length before the string is built, so a prefix of 4,000,000,000 in a short
    // message raises without allocating that much.
    return std::string(Ham(n));
}
void Okuyucu::SonuBekle() const {
    if (Kalan() != 0)
        throw ProtokolHatasi("iletinin sonunda fazla bayt var");
}

// Column count, then name and type per column, then row count and the cells row by row. One
// Integer column named "ad" with one row holding 7 takes 4 + (4 + 2 + 1) + 4 + (1 + 4) = 20 bytes.
void TabloYaz(Yazici& y, const Tablo& t) {
    // A rough size up front spares the buffer its repeated growth on large tables.
    y.Tampon().reserve(y.Tampon().size() + t.satirlar.size() * t.sutunlar.size() * 10 + 64);
    y.U32(static_cast<std::uint32_t>(t.sutunlar.size()));
    for (const auto& s : t.sutunlar) {
        y.Metin(s.ad);
        y.U8(static_cast<std::uint8_t>(s.tur));
    }
    y.U32(static_cast<std::uint32_t>(t.satirlar.size()));
    const auto n = t.sutunlar.size();
    for (const auto& satir : t.satirlar) {
        // Rows carry no cell count on the wire, so after a short row the reader would take the
        // next row's first cell as part of this one.
        if (satir.size() != n)
            throw ProtokolHatasi("tablo satırının hücre sayısı sütun sayısına uymuyor");
        for (std::size_t i = 0; i < n; ++i)
            HucreYaz(y, t.sutunlar[i].tur, satir[i]);
    }
}

// A flag byte, 0 for null and 1 otherwise, comes before the value. The column type picks the
// variant alternative, and a cell holding a different one makes std::get throw. TabloOku mirrors
// this switch, so a new column type belongs in both.
void HucreYaz(Yazici& y, SutunTuru tur, const Hucre& h) {
    if (std::holds_alternative<std::monostate>(h)) {
        y.U8(0);
        return;
    }
    y.U8(1);
    switch (tur) {
    case SutunTuru::Integer:
        y.U32(static_cast<std::uint32_t>(std::get<std::int64_t>(h)));
        break;
    case SutunTuru::Int64:
        y.U64(static_cast<std::uint64_t>(std::get<std::int64_t>(h)));
        break;
    case SutunTuru::Boolean:
        y.U8(std::get<std::int64_t>(h) != 0 ? 1 : 0);
        break;
    case SutunTuru::Double:
    case SutunTuru::Currency:
    case SutunTuru::Bcd:
    case SutunTuru::Date:
    case SutunTuru::DateTime:
        y.F64(std::get<double>(h));
        break;
    case SutunTuru::WideText:
    case SutunTuru::AnsiText:
        y.Metin(std::get<std::string>(h));
        break;
    case SutunTuru::Bytes:
        y.Baytlar(std::get<std::string>(h));
        break;
    }
}

Tablo TabloOku(Okuyucu& o) {
    Tablo t;
    const auto sutunSayisi = o.U32();
    // Divided, not multiplied: sutunSayisi * 5 is 32-bit arithmetic, where 1,000,000,000 columns
    // would wrap to 705,032,704.
    if (sutunSayisi > o.Kalan() / 5) // every column takes at least five bytes
        throw ProtokolHatasi("tablonun sütun sayısı iletiye sığmıyor");
    t.sutunlar.reserve(sutunSayisi);
    for (std::uint32_t i = 0; i < sutunSayisi; ++i) {
        auto ad = o.Metin();
        const auto tur = o.U8();
        // The cell switch below has no default, so an unknown type would read nothing and its
        // bytes would be taken for the next flag.
        if (!SutunTuruGecerli(tur))
            throw ProtokolHatasi("bilinmeyen sütun türü " + std::to_string(tur));
        t.sutunlar.push_back({std::move(ad), static_cast<SutunTuru>(tur)});
    }
    const auto satirSayisi = o.U32();
    // Every cell takes at least one byte. A row without cells takes none, so a table without
    // columns has no rows: a count no bytes stand behind is never trusted.
    if (sutunSayisi == 0 ? satirSayisi > 0 : satirSayisi > o.Kalan() / sutunSayisi)
        throw ProtokolHatasi("tablonun satır sayısı iletiye sığmıyor");
    // A row costs far more memory than its bytes on the wire; beyond this the rows grow as read.
    t.satirlar.reserve(std::min<std::size_t>(satirSayisi, kOnAyrilanSatir));
    for (std::uint32_t r = 0; r < satirSayisi; ++r) {
        auto& satir = t.satirlar.emplace_back();
        // Cells start at their default value, so a flag of 0 simply moves on.
        satir.resize(sutunSayisi);
        for (std::uint32_t i = 0; i < sutunSayisi; ++i) {
            const auto bayrak = o.U8();
            if (bayrak == 0)
                continue;
            if (bayrak != 1)
                throw ProtokolHatasi("geçersiz hücre işareti");
            switch (t.sutunlar[i].tur) {
            case SutunTuru::Integer:
                // Cast to int32 before widening, so that FF FF FF FF becomes -1 and not
                // 4294967295.
                satir[i] = std::int64_t{static_cast<std::int32_t>(o.U32())};
                break;
            case SutunTuru::Int64:
                satir[i] = static_cast<std::int64_t>(o.U64());
                break;
            case SutunTuru::Boolean:
                satir[i] = std::int64_t{o.U8() != 0};
                break;
            case SutunTuru::Double:
            case SutunTuru::Currency:
            case SutunTuru::Bcd:
            case SutunTuru::Date:
            case SutunTuru::DateTime:
                satir[i] = o.F64();
                break;
            case SutunTuru::WideText:
            case SutunTuru::AnsiText:
                satir[i] = o.Metin();
                break;
            case SutunTuru::Bytes:
                satir[i] = o.Baytlar();
                break;
            }
        }
    }
    return t;
}

void DegerYaz(Yazici& y, const Deger& d) {
    y.U8(static_cast<std::uint8_t>(d.tur));
    switch (d.tur) {
    case DegerTuru::Null:
        break;
    case DegerTuru::Integer:
        y.U32(static_cast<std::uint32_t>(static_cast<std::int32_t>(d.tam)));
        break;
    case DegerTuru::Int64:
        y.U64(static_cast<std::uint64_t>(d.tam));
        break;
    case DegerTuru::Double:
        y.F64(d.ondalik);
        break;
    case DegerTuru::Boolean:
        // Brought down to 0 or 1 because DegerOku raises for a larger byte.
        y.U8(d.tam != 0 ? 1 : 0);
        break;
    case DegerTuru::String:
    case DegerTuru::JsonDizi:
    case DegerTuru::Kayit:
    case DegerTuru::Callback:
        y.Metin(d.metin);
        break;
    case DegerTuru::Akis:
        y.U64(d.metin.size());
        y.Ham(d.metin);
        break;
    case DegerTuru::VeriPaketi:
    case DegerTuru::TabloOkuyucu:
        // An already encoded table wins over d.tablo and is copied in as it stands, so it must
        // follow TabloYaz's layout. With neither, an empty table goes out: eight zero bytes, for
        // no columns and no rows.
        if (d.kodluTablo) {
            y.Tampon().reserve(y.Tampon().size() + d.kodluTablo->size() + 64);
            y.Ham(*d.kodluTablo);
        } else if (d.tablo)
            TabloYaz(y, *d.tablo);
        else
            TabloYaz(y, Tablo{});
        break;
    }
}

Deger DegerOku(Okuyucu& o, TurKumesi kabul) {
    const auto tur = o.U8();
    // Tag 3, for example, tests the mask value 8. The upper bound comes before the shift, since
    // shifting a 32-bit mask by 32 or more is undefined. Tags above it are left to the switch.
    if (tur != 0 && tur <= static_cast<std::uint8_t>(DegerTuru::Callback) &&
        (kabul & (TurKumesi{1} << tur)) == 0)
        throw DegerReddi(std::string(DegerTuruAdi(static_cast<DegerTuru>(tur))) +
                         " türünde değer bu çağrıda kabul edilmiyor");
    Deger d;
    switch (static_cast<DegerTuru>(tur)) {
    case DegerTuru::Null:
        return d;
    case DegerTuru::Integer:
        return Deger::Integer(static_cast<std::int32_t>(o.U32()));
    case DegerTuru::Int64:
        return Deger::Int64(static_cast<std::int64_t>(o.U64()));
    case DegerTuru::Double:
        return Deger::Double(o.F64());
    case DegerTuru::Boolean: {
        const auto b = o.U8();
        if (b > 1)
            throw ProtokolHatasi("geçersiz Boolean değeri");
        return Deger::Boolean(b == 1);
    }
    case DegerTuru::String:
        return Deger::String(o.Metin());
    case DegerTuru::JsonDizi:
        return Deger::Json(o.Metin());
    case DegerTuru::Kayit:
        return Deger::Kayit(o.Metin());
    case DegerTuru::Callback:
        d.tur = DegerTuru::Callback;
        d.metin = o.Metin();
        return d;
    case DegerTuru::Akis: {
        const auto n = o.U64();
        // Compared in 64 bits before the cast, so a narrower size_t cannot cut a huge length down
        // to one that fits.
        if (n > o.Kalan())
            throw ProtokolHatasi("akışın uzunluğu iletiye sığmıyor");
        return Deger::Akis(std::string(o.Ham(static_cast<std::size_t>(n))));
    }
    case DegerTuru::VeriPaketi:
        return Deger::Paket(TabloOku(o));
    case DegerTuru::TabloOkuyucu:
        return Deger::Okuyucu(TabloOku(o));
    }
    throw ProtokolHatasi("bilinmeyen değer türü " + std::to_string(tur));
}

namespace {

// Starts a frame: room for the length, then the message type.
Yazici CerceveBaslat(MesajTuru tur) {
    Yazici y;
    y.U32(0);
    y.U8(static_cast<std::uint8_t>(tur));
    return y;
}

// Overwrites the four bytes CerceveBaslat left at the front with the size of what follows the
// header. The buffer is moved out, as returning the reference alone would copy the frame, so y is
// finished after this.
std::string CerceveBitir(Yazici& y) {
    auto& t = y.Tampon();
    const auto uzunluk = static_cast<std::uint32_t>(t.size() - kCerceveBasligi);
    std::memcpy(t.data(), &uzunluk, 4);
    return std::move(t);
}

void DegerlerYaz(Yazici& y, const Degerler& dd) {
    y.U16(static_cast<std::uint16_t>(dd.size()));
    for (const auto& d : dd)
        DegerYaz(y, d);
}

Degerler DegerlerOku(Okuyucu& o, TurKumesi kabul = kHerTur) {
    const auto n = o.U16();
    if (n > o.Kalan())
        throw ProtokolHatasi("değer sayısı iletiye sığmıyor");
    Degerler dd;
    dd.reserve(n);
    for (std::uint16_t i = 0; i < n; ++i) {
        // Adds the zero-based position but keeps the type, so callers can still tell a refused
        // value from a broken message. Bad text in the third value is reported as "2. konumdaki
        // değerde ...".
        try {
            dd.push_back(DegerOku(o, kabul));
        } catch (const DegerReddi& e) {
            throw DegerReddi(std::to_string(i) + ". konumdaki değerde " + e.what());
        }
    }
    return dd;
}

// Hands back a reader placed just after the type byte. It views govde without copying, so the
// payload must outlive it.
Okuyucu GovdeBaslat(std::string_view govde, MesajTuru beklenen) {
    Okuyucu o(govde);
    const auto tur = o.U8();
    if (tur != static_cast<std::uint8_t>(beklenen))
        throw ProtokolHatasi("beklenmeyen ileti türü");
    return o;
}

} // namespace

std::string MerhabaKodla(const Merhaba& m) {
    auto y = CerceveBaslat(MesajTuru::Merhaba);
    // The array has no terminating zero, so its length is given; it goes out raw, without a length
    // prefix.
    y.Ham(std::string_view(kSihirliSozcuk, 4));
    y.U16(m.surum);
    y.Metin(m.makineId);
    // MerhabaCoz expects a version 1 hello to end after the machine identifier and raises for a
    // key behind it.
    if (m.surum == kProtokolSurumu)
        y.Metin(m.oturumAnahtari);
    return CerceveBitir(y);
}

std::string MerhabaCevapKodla(const MerhabaCevap& m) {
    auto y = CerceveBaslat(MesajTuru::MerhabaCevap);
    y.U16(m.surum);
    y.Metin(m.sunucuAdi);
    return CerceveBitir(y);
}

std::string CagriKodla(const Cagri& c) {
    auto y = CerceveBaslat(MesajTuru::Cagri);
    y.Metin(c.yontem);
    DegerlerYaz(y, c.degerler);
    return CerceveBitir(y);
}

std::string CevapKodla(const Degerler& degerler) {
    auto y = CerceveBaslat(MesajTuru::Cevap);
    DegerlerYaz(y, degerler);
    return CerceveBitir(y);
}

std::string HataKodla(std::string_view metin) {
    auto y = CerceveBaslat(MesajTuru::Hata);
    y.Metin(metin);
    return CerceveBitir(y);
}

// The cast accepts any byte, so the result may be a value outside the named ones; GovdeBaslat does
// the comparison.
MesajTuru MesajTuruOku(std::string_view govde) {
    if (govde.empty())
        throw ProtokolHatasi("boş ileti");
    return static_cast<MesajTuru>(govde[0]);
}

Merhaba MerhabaCoz(std::string_view govde) {
    auto o = GovdeBaslat(govde, MesajTuru::Merhaba);
    if (o.Ham(4) != std::string_view(kSihirliSozcuk, 4))
        throw ProtokolHatasi("selamlaşma tanınmadı");
    Merhaba m;
    m.surum = o.U16();
    m.makineId = o.Metin();
    if (m.surum == kProtokolSurumu)
        m.oturumAnahtari = o.Metin();
    // What another version carries after the machine is not ours to read: its refusal names it.
    if (m.surum == kProtokolSurumu || m.surum == kEskiProtokolSurumu)
        o.SonuBekle();
    return m;
}

MerhabaCevap MerhabaCevapCoz(std::string_view govde) {
    auto o = GovdeBaslat(govde, MesajTuru::MerhabaCevap);
    MerhabaCevap m;
    m.surum = o.U16();
    m.sunucuAdi = o.Metin();
    o.SonuBekle();
    return m;
}

// The values still follow the name, so there is no SonuBekle here. CagriCoz starts again from the
// first byte.
std::string CagriYontemiOku(std::string_view govde) {
    auto o = GovdeBaslat(govde, MesajTuru::Cagri);
    try {
        return std::string(o.Metin());
    } catch (const DegerReddi& e) {
        throw DegerReddi(std::string("yöntem adında ") + e.what());
    }
}

Cagri CagriCoz(std::string_view govde, TurKumesi kabul) {
    auto o = GovdeBaslat(govde, MesajTuru::Cagri);
    Cagri c;
    try {
        c.yontem = o.Metin();
    } catch (const DegerReddi& e) {
        throw DegerReddi(std::string("yöntem adında ") + e.what());
    }
    c.degerler = DegerlerOku(o, kabul);
    o.SonuBekle();
    return c;
}

// An error reply comes back as a normal result with hata set; an exception means the reply itself
// could not be read. Types other than Hata go to GovdeBaslat, which raises unless it finds Cevap.
Cevap CevapCoz(std::string_view govde) {
    Cevap c;
    if (MesajTuruOku(govde) == MesajTuru::Hata) {
        auto o = GovdeBaslat(govde, MesajTuru::Hata);
        c.hata = true;
        c.hataMetni = o.Metin();
        o.SonuBekle();
        return c;
    }
    auto o = GovdeBaslat(govde, MesajTuru::Cevap);
    c.degerler = DegerlerOku(o);
    o.SonuBekle();
    return c;
}

} // namespace rvz
