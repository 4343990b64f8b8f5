// Dispatch of calls by the shared member catalogue: arguments checked against the
// member's signature, the implementation run, its answer checked the same way.
#pragma once

#include "deger.h"
#include "katalog.h"
#include "kodlama.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace rvz::sunucu {

// Who is calling: the machine identifier and the session key of the hello, and the peer address;
// and what the access check found out about the caller, for the member's handler (the business
// layer's own type), so that the caller is looked up once per call.
struct CagriBaglami {
    std::string makineId;
    std::string adres;
    std::string oturumAnahtari;
    std::any arayan;
};

// An error whose text goes back to the caller as the error reply.
class IsHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every wire position of one call: inputs filled in, outs and the result to be set.
class Konumlar {
public:
    Konumlar(const Uye& uye, Degerler degerler) : uye_(uye), d_(std::move(degerler)) {}

    const Uye& Uyesi() const { return uye_; }
    std::int32_t Int(int i) const {
        return static_cast<std::int32_t>(d_.at(static_cast<std::size_t>(i)).tam);
    }
    double Double(int i) const { return d_.at(static_cast<std::size_t>(i)).ondalik; }
    bool Bool(int i) const { return d_.at(static_cast<std::size_t>(i)).tam != 0; }
    const std::string& Metin(int i) const { return d_.at(static_cast<std::size_t>(i)).metin; }
    bool Bos(int i) const { return d_.at(static_cast<std::size_t>(i)).IsNull(); }
    // The JSON text of a record argument (empty when the argument is null).
    const std::string& KayitMetni(int i) const { return Metin(i); }

    void Ata(int i, Deger d) { d_.at(static_cast<std::size_t>(i)) = std::move(d); }
    void Sonuc(Deger d) { Ata(uye_.SonucKonumu(), std::move(d)); }
    Degerler& Hepsi() { return d_; }

private:
    const Uye& uye_;
    Degerler d_;
};

using Isleyici = std::function<void(const CagriBaglami&, Konumlar&)>;

class Dagitici {
public:
    // Implements a member; the name must be in the catalogue.
    void Kaydet(std::string_view uye, Isleyici isleyici);
    bool KayitliMi(std::string_view uye) const;

    // Answers the whole reply frame for one call frame's payload: the values, or an
    // error reply with the reason.
    std::string Yanitla(const CagriBaglami& baglam, const Cagri& cagri) const;
    // The same from the payload itself. A value the call may not carry (text that is not
    // UTF-8, a kind no member takes as input) is refused before it is read, with an error
    // reply; a payload that breaks the format raises ProtokolHatasi.
    std::string GovdeyiYanitla(const CagriBaglami& baglam, std::string_view govde) const;

    // The value kinds some member of the catalogue takes as input.
    static TurKumesi GirdiTurleri();

    // Decides from the hello and the member alone whether the caller may call it at all: it
    // raises the refusal, or answers what it found (handed to the handler as `arayan`). Runs
    // before a value of the call is read.
    using Denetci = std::function<std::any(const CagriBaglami&, const Uye&)>;
    void YetkiDenetcisi(Denetci d) { denetci_ = std::move(d); }

private:
    // Yanitla after the access check, with what it found in `baglam.arayan`.
    std::string Isle(const CagriBaglami& baglam, const Uye* uye, const Cagri& cagri) const;
    // The access check's answer for a caller of `uye`, in a copy of `baglam`.
    CagriBaglami Denetle(const CagriBaglami& baglam, const Uye& uye) const;

    std::unordered_map<std::string_view, Isleyici> isleyiciler_;
    Denetci denetci_;
};

} // namespace rvz::sunucu
