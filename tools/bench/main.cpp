// ruvizezevuv-bench: measures and prints; it checks nothing.
#include "bellek.h"
#include "olcum.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

// Reads all arguments first, then runs the chosen cases in the order given. A name is looked up
// only when its turn comes, so the cases before an unknown one have already run.
int main(int argc, char** argv) {
    using namespace rvz::bench;
    rvz::BellekAyarla();
    Ayarlar a;
    std::vector<std::string> secilen;
    for (int i = 1; i < argc; ++i) {
        const std::string s = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option
        // or a case. It is taken as it stands: --arg --plain hands --plain on.
        auto deger = [&] {
            if (i + 1 >= argc) {
                std::cerr << s << " bir değer bekliyor\n";
                std::exit(2);
            }
            return std::string(argv[++i]);
        };
        // --seconds takes fractions: 2.5 becomes 2500 ms.
        if (s == "--host")
            a.host = deger();
        else if (s == "--port")
            a.port = static_cast<std::uint16_t>(std::stoi(deger()));
        else if (s == "--machine-id")
            a.makineId = deger();
        else if (s == "--callers")
            a.cagiranlar = std::stoi(deger());
        else if (s == "--seconds")
            a.sure = std::chrono::milliseconds(static_cast<long>(std::stod(deger()) * 1000));
        else if (s == "--server")
            a.sunucuYolu = deger();
        else if (s == "--arg")
            a.ekler.push_back(deger());
        else if (s == "--help" || s == "-h" || s == "--list") {
            std::cout << "Kullanım: ruvizezevuv-bench [--host H] [--port P] [--machine-id ID] [--callers N]\n"
                         "                          [--seconds S] [--arg DEĞER ...] [--server YOL]\n"
                         "                          [DURUM ...]\n"
                         "--port verilmezse her durum kendi sunucusunu 127.0.0.1 üzerinde başlatır.\n"
                         "Durumlar:\n";
            // Listed in order of registration, which C++ leaves open between source files.
            for (const auto& d : Durumlar())
                std::cout << "  " << d.ad << "  " << d.aciklama << "\n";
            return 0;
        } else
            secilen.push_back(s);
    }
    if (secilen.empty())
        secilen.push_back("echo");
    // The exit codes are joined bit by bit, so one failing case makes the result non-zero while
    // the later ones still run: 0, 1, 0 gives 1.
    int sonuc = 0;
    for (const auto& ad : secilen) {
        bool bulundu = false;
        for (const auto& d : Durumlar())
            if (d.ad == ad) {
                bulundu = true;
                sonuc |= d.calistir(a);
            }
        if (!bulundu) {
            std::cerr << "Bilinmeyen durum: " << ad << " (--list)\n";
            return 2;
        }
    }
    return sonuc;
}
