// A program started by a test, its standard output on a pipe; ended with SIGTERM (and
// waited for) when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace rvz::sunucu::test {

class CocukSurec {
public:
    explicit CocukSurec(const std::vector<std::string>& arguman);
    ~CocukSurec() { Bitir(15); }
    CocukSurec(const CocukSurec&) = delete;
    CocukSurec& operator=(const CocukSurec&) = delete;

    // The next line the program writes (the first at first), without its end; empty when none came
    // within ten seconds.
    std::string IlkSatir();
    // Sends `sinyal` and waits until the program has ended.
    void Bitir(int sinyal);

private:
    pid_t pid_ = -1;
    int cikti_ = -1;
};

} // namespace rvz::sunucu::test
