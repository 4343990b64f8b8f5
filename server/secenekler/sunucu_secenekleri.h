// The serving server's options: one table gives the command line, the configuration file (each
// line an option, see yapilandirma.h), `--help` and the packaged configuration file (written from
// `--help` at build time).
#pragma once

#include "api_sunucusu.h"
#include "demo.h"
#include "ortam.h"
#include "smtp_tasiyici.h"
#include "sunucu.h"
#include "yapilandirma.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// Everything the options set.
struct ProgramAyarlari {
    SunucuAyarlari sunucu;
    std::string db = "ruvizezevuv.db";
    bool demo = false;
    DemoAyarlari demoAyarlari;
    IsAyarlari is;
    SmtpAyarlari smtp;
    std::string tlsSertifika, tlsAnahtar;
    bool sifresiz = false;
    // The integration API listens only when a port is given.
    ApiSunucuAyarlari api;
    bool apiAcik = false;
};

// A refused option, in Turkish, with where it came from ("FILE:LINE: " for the file's).
struct SecenekHatasi : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One option: `--ad DEGER`, or `--ad` alone when `degerAdi` is empty (a switch).
struct Secenek {
    std::string_view ad;       // without "--"
    std::string_view degerAdi; // "N", "DOSYA" …
    std::string_view aciklama; // the help line, Turkish
    // Sets the value; raises SecenekHatasi (without the option's name) for one it refuses. Empty
    // for the options read before the table (`--config`) or by the reader itself (`--help`).
    std::function<void(ProgramAyarlari&, std::string_view)> ata;
};

const std::vector<Secenek>& SunucuSecenekleri();

// The help: the usage lines, then one line per option ("  --ad DEGER   açıklama", long texts
// going on in lines indented further).
void KullanimYaz(std::ostream& cikti);

// The settings the options give (argv[0] first, as KomutSatiriHazirla prepares them); nothing when
// `--help` was asked. Raises SecenekHatasi.
std::optional<ProgramAyarlari> SecenekleriOku(const Secenekler& secenekler);

// Why settings cannot go together or are out of range, or empty.
std::string AyarHatasi(const ProgramAyarlari& a);

} // namespace rvz::sunucu
