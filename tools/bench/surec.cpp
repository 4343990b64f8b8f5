/*
 * Starts programs as child processes, reads the first line they print through a pipe, and ends
 * them with SIGTERM when their object goes. The demo server is built on this: it is told to take
 * any free port, and the port is then read back from that first line. CPU times come from Linux's
 * /proc and can be asked for any process id, not just for children started here.
 */
#include "surec.h"

#include "olcum.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rvz::bench {

int DemoSunucuSureci::sayac_ = 0;

DemoSunucuSureci::DemoSunucuSureci(const Ayarlar& a, const std::vector<std::string>& ekler)
    : yol_(a.sunucuYolu.empty() ? ProgramKlasoru() + "/ruvizezevuv-server" : a.sunucuYolu),
      db_((std::filesystem::temp_directory_path() /
           ("rvz-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++sayac_) + ".db"))
              .string()) {
    // Port 0 lets the system choose a free port.
    std::vector<std::string> argumanlar = {"--demo",   "--demo-items", "200",    "--db", db_,
                                           "--listen", "127.0.0.1",    "--port", "0"};
    argumanlar.insert(argumanlar.end(), ekler.begin(), ekler.end());
    surec_ = std::make_unique<AltSurec>(yol_, argumanlar, true);
    if (const auto iki = surec_->IlkSatir().rfind(':'); iki != std::string::npos)
        port_ = static_cast<std::uint16_t>(std::stoi(surec_->IlkSatir().substr(iki + 1)));
}

DemoSunucuSureci::~DemoSunucuSureci() {
    // Ends the server and waits for it first, so the files are not removed under a running
    // process.
    surec_.reset();
    for (auto ek : {"", "-wal", "-shm"})
        std::filesystem::remove(db_ + ek);
}

AltSurec::AltSurec(const std::string& yol, const std::vector<std::string>& argumanlar, bool ilkSatir) {
    int boru[2];
    if (::pipe(boru) != 0)
        throw std::runtime_error("boru açılamadı");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork başarısız");
    // The child leaves this block only through execv or _exit. _exit skips the exit handlers and
    // stream buffers copied from the parent, which exit would run and flush a second time.
    if (pid_ == 0) {
        ::dup2(boru[1], 1);
        const int bos = ::open("/dev/null", O_WRONLY);
        ::dup2(bos, 2);
        ::close(boru[0]);
        std::vector<char*> a;
        a.push_back(const_cast<char*>(yol.c_str()));
        for (const auto& s : argumanlar)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        ::execv(yol.c_str(), a.data());
        ::_exit(127);
    }
    ::close(boru[1]);
    // The parent has closed its own write end by now, so a child that dies early shows as end of
    // file instead of costing the full 60 seconds.
    if (ilkSatir) {
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        char c;
        while (std::chrono::steady_clock::now() < son) {
            pollfd p{boru[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            if (::read(boru[0], &c, 1) != 1 || c == '\n')
                break;
            ilkSatir_ += c;
        }
    }
    ::close(boru[0]);
}

AltSurec::~AltSurec() {
    // kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int durum = 0;
        ::waitpid(pid_, &durum, 0);
    }
}

double AltSurec::IslemciSuresi() const {
    return SurecIslemciSuresi(pid_);
}

double SurecIslemciSuresi(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string satir;
    if (!std::getline(f, satir))
        return -1;
    // Fields after the command name (which may hold spaces) start at the last ')'.
    std::istringstream s(satir.substr(satir.rfind(')') + 2));
    std::string alan;
    long utime = 0, stime = 0;
    // The text now begins at field 3, the state letter: "812 (a b) S 1 ..." was cut to "S 1 ...".
    // Fields 14 and 15 are user and system time in clock ticks.
    for (int i = 3; i <= 15 && s >> alan; ++i) {
        if (i == 14)
            utime = std::stol(alan);
        if (i == 15)
            stime = std::stol(alan);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string ProgramKlasoru() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

int BosPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

} // namespace rvz::bench
