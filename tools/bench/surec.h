// A program started by the benchmark as a child process, and the CPU time it spends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rvz::bench {

class AltSurec {
public:
    // Starts `yol` with `argumanlar`; standard error goes to /dev/null. When `ilkSatir`,
    // waits for the first line of standard output (up to 60 s) and keeps it.
    AltSurec(const std::string& yol, const std::vector<std::string>& argumanlar, bool ilkSatir);
    ~AltSurec(); // SIGTERM, then waits
    AltSurec(const AltSurec&) = delete;
    AltSurec& operator=(const AltSurec&) = delete;

    int Pid() const { return pid_; }
    const std::string& IlkSatir() const { return ilkSatir_; }
    // User plus system CPU time of the whole process so far, in seconds.
    double IslemciSuresi() const;

private:
    int pid_ = -1;
    std::string ilkSatir_;
};

struct Ayarlar;

// ruvizezevuv-server as a process of its own on a free loopback port, with a throw-away demo
// database of 200 items (removed when it goes); `ekler` are further options (TLS, or "--plain").
class DemoSunucuSureci {
public:
    DemoSunucuSureci(const Ayarlar& a, const std::vector<std::string>& ekler);
    ~DemoSunucuSureci();
    DemoSunucuSureci(const DemoSunucuSureci&) = delete;
    DemoSunucuSureci& operator=(const DemoSunucuSureci&) = delete;

    const std::string& Yol() const { return yol_; }
    // 0 when the server did not start (its first line named no port).
    std::uint16_t Port() const { return port_; }
    int Pid() const { return surec_->Pid(); }

private:
    std::string yol_, db_;
    std::unique_ptr<AltSurec> surec_;
    std::uint16_t port_ = 0;
    static int sayac_; // each server of the run a database of its own
};

// The CPU time of any process by its id (user plus system, in seconds), or -1.
double SurecIslemciSuresi(int pid);

// The folder of the running benchmark, to find the programs built beside it.
std::string ProgramKlasoru();

// A loopback port free at the moment of asking.
int BosPort();

} // namespace rvz::bench
