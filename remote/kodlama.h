// Binary encoding of values, tables and messages (the frames they travel in: cerceve.h).
// Pure functions over byte buffers: no sockets, testable on their own.
#pragma once

#include "cerceve.h"
#include "deger.h"
#include "utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rvz {

// Version 2 adds the session key to the hello; a version 1 hello (without it) is still answered,
// for the members a caller may use before its login.
inline constexpr std::uint16_t kProtokolSurumu = 2;
inline constexpr std::uint16_t kEskiProtokolSurumu = 1;
inline constexpr char kSihirliSozcuk[4] = {'R', 'V', 'Z', 'P'};

// The server's answer to a call that needs a session and has none (no key, a key of another
// machine, an ended session); the client goes back to its login when it sees it.
inline constexpr std::string_view kOturumAcilmamis = "Oturum açılmamış; lütfen yeniden giriş yapın";

// A frame or value that breaks the format.
class ProtokolHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A payload whose bounds are sound but which carries a value the reader refuses: text that
// is not UTF-8, or a kind the reader does not take. The stream of frames stays in step, so
// the connection can go on after an error reply.
class DegerReddi : public ProtokolHatasi {
public:
    using ProtokolHatasi::ProtokolHatasi;
};

// Value kinds a reader takes, one bit per wire tag (1 << tag). Null is always taken.
using TurKumesi = std::uint32_t;
inline constexpr TurKumesi kHerTur = ~TurKumesi{0};
constexpr TurKumesi TurBiti(DegerTuru t) {
    return TurKumesi{1} << static_cast<unsigned>(t);
}

enum class MesajTuru : std::uint8_t {
    Merhaba = 'H',      // client hello: magic, protocol version, machine identifier, session key
    MerhabaCevap = 'h', // server hello: protocol version, server name
    Cagri = 'C',        // call: method, one value per parameter ordinal
    Cevap = 'R',        // reply: one value per parameter ordinal plus the result
    Hata = 'E',         // error reply: text
};

struct Merhaba {
    std::uint16_t surum = kProtokolSurumu;
    std::string makineId;
    std::string oturumAnahtari; // empty before the login (and always in version 1)
};

struct MerhabaCevap {
    std::uint16_t surum = kProtokolSurumu;
    std::string sunucuAdi;
};

struct Cagri {
    std::string yontem; // "TServerMethods1." + member name
    Degerler degerler;
};

struct Cevap {
    bool hata = false;
    std::string hataMetni;
    Degerler degerler;
};

// Little-endian writer into a growing buffer.
class Yazici {
public:
    void U8(std::uint8_t v) { tampon_.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void F64(double v);
    void Metin(std::string_view s);   // u32 length + UTF-8 (invalid sequences written as U+FFFD)
    void Baytlar(std::string_view s); // u32 length + the bytes as they are
    void Ham(std::string_view s) { tampon_.append(s); }
    std::string& Tampon() { return tampon_; }

private:
    std::string tampon_;
};

// Bounds-checked little-endian reader; every overrun raises ProtokolHatasi.
class Okuyucu {
public:
    explicit Okuyucu(std::string_view veri) : veri_(veri) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    double F64();
    std::string Metin();   // u32 length + UTF-8; anything else raises DegerReddi
    std::string Baytlar(); // u32 length + any bytes
    std::string_view Ham(std::size_t n);
    std::size_t Kalan() const { return veri_.size() - konum_; }
    void SonuBekle() const; // raises when bytes are left over

private:
    std::string_view veri_;
    std::size_t konum_ = 0;
};

void DegerYaz(Yazici& y, const Deger& d);
// Raises DegerReddi, before reading its data, for a kind outside `kabul`.
Deger DegerOku(Okuyucu& o, TurKumesi kabul = kHerTur);
void TabloYaz(Yazici& y, const Tablo& t);
// One cell of a table row as TabloYaz writes it.
void HucreYaz(Yazici& y, SutunTuru tur, const Hucre& h);
Tablo TabloOku(Okuyucu& o);

// Whole frames, length prefix included.
std::string MerhabaKodla(const Merhaba& m);
std::string MerhabaCevapKodla(const MerhabaCevap& m);
std::string CagriKodla(const Cagri& c);
std::string CevapKodla(const Degerler& degerler);
std::string HataKodla(std::string_view metin);

// Payloads (without the length prefix).
MesajTuru MesajTuruOku(std::string_view govde);
Merhaba MerhabaCoz(std::string_view govde);
MerhabaCevap MerhabaCevapCoz(std::string_view govde);
Cagri CagriCoz(std::string_view govde, TurKumesi kabul = kHerTur);
// Only the method name of a call payload, so that the caller can be checked before its values are
// read. Raises DegerReddi for a name that is not UTF-8, ProtokolHatasi for a broken payload.
std::string CagriYontemiOku(std::string_view govde);
Cevap CevapCoz(std::string_view govde); // a reply or an error reply

} // namespace rvz
