/*
 * Starts a program by fork and execv with its standard output on a pipe, and reads that pipe byte
 * by byte so that later lines stay there for the next call.
 */
#include "cocuk_surec.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rvz::sunucu::test {

CocukSurec::CocukSurec(const std::vector<std::string>& arguman) {
    int boru[2];
    // O_CLOEXEC closes both pipe ends at execv; the copy dup2 makes on standard output lacks the
    // flag and stays open.
    if (arguman.empty() || ::pipe2(boru, O_CLOEXEC) != 0)
        return;
    std::vector<char*> argv;
    for (const auto& a : arguman)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(boru[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(boru[1]);
    cikti_ = boru[0];
}

std::string CocukSurec::IlkSatir() {
    std::string satir;
    pollfd p{cikti_, POLLIN, 0};
    while (cikti_ >= 0 && ::poll(&p, 1, 10000) > 0) {
        char c;
        if (::read(cikti_, &c, 1) != 1 || c == '\n')
            break;
        satir += c;
    }
    return satir;
}

void CocukSurec::Bitir(int sinyal) {
    if (pid_ > 0) {
        ::kill(pid_, sinyal);
        ::waitpid(pid_, nullptr, 0);
        // Forgetting the reaped pid keeps the destructor's Bitir from signalling a reused one.
        pid_ = -1;
    }
    if (cikti_ >= 0)
        ::close(cikti_);
    cikti_ = -1;
}

} // namespace rvz::sunucu::test
