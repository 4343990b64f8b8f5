/*
 * Runs the Python mail receiver as a child process and learns from it in two ways: its first
 * output line gives the port, and a directory made for it gives the messages, one JSON file each.
 * Iletiler reads that directory anew on every call and Bekle polls it through Iletiler, so no copy
 * of the messages is kept here.
 */
#include "smtp_alici.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace rvz::sunucu::test {

SmtpAlici::SmtpAlici(std::uint16_t port, const std::string& kullanici, const std::string& parola) {
    static std::atomic<int> sayac{0};
    dizin_ = std::filesystem::temp_directory_path() /
             ("rvz-smtp-" + std::to_string(::getpid()) + "-" + std::to_string(++sayac));
    // Process numbers are reused; files left by an earlier run would count as received messages.
    std::filesystem::remove_all(dizin_);
    std::filesystem::create_directories(dizin_);
    std::vector<std::string> arguman{"/usr/bin/python3",   RVZ_SMTP_ALICI, "--port",
                                     std::to_string(port), "--dizin",      dizin_.string()};
    if (!kullanici.empty())
        arguman.insert(arguman.end(), {"--kullanici", kullanici, "--parola", parola});
    surec_ = std::make_unique<CocukSurec>(arguman);
    // "hazir PORT"
    const auto satir = surec_->IlkSatir();
    if (satir.rfind("hazir ", 0) == 0)
        port_ = static_cast<std::uint16_t>(std::stoi(satir.substr(6)));
}

SmtpAlici::~SmtpAlici() {
    // The child is let go before the directory it writes to is removed.
    surec_.reset();
    std::error_code hata;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dizin_, hata);
}

bool SmtpAlici::Bekle(std::size_t adet) const {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Iletiler().size() < adet) {
        if (std::chrono::steady_clock::now() > son)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<nlohmann::json> SmtpAlici::Iletiler() const {
    std::vector<std::filesystem::path> dosyalar;
    for (const auto& d : std::filesystem::directory_iterator(dizin_))
        if (d.path().extension() == ".json")
            dosyalar.push_back(d.path());
    // A directory is listed in no particular order; the file names give the order.
    std::sort(dosyalar.begin(), dosyalar.end());
    std::vector<nlohmann::json> iletiler;
    for (const auto& d : dosyalar)
        iletiler.push_back(nlohmann::json::parse(std::ifstream(d)));
    return iletiler;
}

} // namespace rvz::sunucu::test
