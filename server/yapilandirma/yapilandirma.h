// The server's configuration file: `ruvizezevuv-server --config FILE`.
//
// Each line `key = value` stands for the command-line option `--key value`; `key = true`
// stands for the switch `--key` and `key = false` leaves it out. Empty lines and lines
// beginning with '#' or ';' are skipped; a value may be put in double quotes to keep spaces
// at its ends or a '#'. The file's options come before the command line's, so a flag given
// on the command line wins over the file.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rvz::sunucu {

// A refused file: "FILE:LINE: reason" (or "FILE: reason" when the file cannot be read).
struct YapilandirmaHatasi : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options in the order the option reader sees them, each with where it came from
// ("FILE:LINE", empty for the command line), so that a wrong value can be reported there.
struct Secenekler {
    std::vector<std::string> metinler;
    std::vector<std::string> kaynaklar;

    void Ekle(std::string metin, std::string kaynak);
    // "FILE:LINE: " for an option from the file, empty for one from the command line.
    std::string Nereden(int argvSirasi) const;
    // Whether the option at `argvSirasi` is followed by a value from the same place: a flag
    // written as a switch on a file's line never takes the next line or the command line.
    bool DegerVar(int argvSirasi) const;
    // argv-style pointers (argv[0] first) into `metinler`; valid while this object lives.
    std::vector<char*> Argv();
};

// Reads the lines of `girdi`; `dosyaAdi` names it in errors.
Secenekler YapilandirmaOku(std::istream& girdi, std::string_view dosyaAdi);

// argv[0], then the options of the file named by `--config FILE` (if any), then the other
// command-line arguments in their order.
Secenekler KomutSatiriHazirla(int argc, char** argv);

} // namespace rvz::sunucu
