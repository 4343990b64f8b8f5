// A program started by the benchmark as a child process, and the CPU time it spends.
#pragma once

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

// The CPU time of any process by its id (user plus system, in seconds), or -1.
double SurecIslemciSuresi(int pid);

// The folder of the running benchmark, to find the programs built beside it.
std::string ProgramKlasoru();

// A loopback port free at the moment of asking.
int BosPort();

} // namespace rvz::bench
