/*
 * Measures and places the processes of the benchmark's own PostgreSQL cluster through /proc. The
 * postmaster's id is read from the cluster's pid file, and its direct children are found by their
 * parent id. The CPU total and the pinning both work on that list, which is a fresh snapshot at
 * each call. Neither acts on a database given from outside, for which dizin_ stays empty.
 */
#include "bench_sunuculari.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace rvz::bench {
namespace {

struct SurecDurumu {
    long pid = 0, ebeveyn = 0;
    double kendiSaniye = 0, bitenCocukSaniye = 0;
};

// /proc/PID/stat: the name in parentheses may hold spaces, so the fields are counted after it.
std::optional<SurecDurumu> SurecOku(long pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string satir;
    // A process may end between the directory listing and this read; it is then left out.
    if (!std::getline(f, satir))
        return std::nullopt;
    const auto kapanis = satir.rfind(')');
    if (kapanis == std::string::npos)
        return std::nullopt;
    std::istringstream alanlar(satir.substr(kapanis + 2));
    std::vector<std::string> a;
    for (std::string x; alanlar >> x && a.size() < 15;)
        a.push_back(x);
    if (a.size() < 15)
        return std::nullopt;
    // From the state (field 3): ppid is field 4, utime..cstime are fields 14..17.
    const double tik = static_cast<double>(::sysconf(_SC_CLK_TCK));
    // Times are in clock ticks: at 100 ticks a second, 250 user and 50 system ticks make 3
    // seconds.
    SurecDurumu d;
    d.pid = pid;
    d.ebeveyn = std::stol(a[1]);
    d.kendiSaniye = (std::stod(a[11]) + std::stod(a[12])) / tik;
    d.bitenCocukSaniye = (std::stod(a[13]) + std::stod(a[14])) / tik;
    return d;
}

// The postmaster and its children.
std::vector<SurecDurumu> KumeSurecleri(const std::string& dizin) {
    std::ifstream f(dizin + "/veri/postmaster.pid");
    long ana = 0;
    if (!(f >> ana) || ana <= 0)
        return {};
    std::vector<SurecDurumu> hepsi;
    for (const auto& g : std::filesystem::directory_iterator("/proc")) {
        const auto ad = g.path().filename().string();
        long pid = 0;
        // Skips entries that do not start with a number, such as "self".
        if (std::from_chars(ad.data(), ad.data() + ad.size(), pid).ec != std::errc{})
            continue;
        if (const auto d = SurecOku(pid); d && (d->pid == ana || d->ebeveyn == ana))
            hepsi.push_back(*d);
    }
    return hepsi;
}

} // namespace

bool BenchKumesi::VeritabaninaCekirdekVer() const {
    const auto n = std::thread::hardware_concurrency();
    if (dizin_.empty() || n < 2)
        return false;
    cpu_set_t vt, biz;
    CPU_ZERO(&vt);
    CPU_ZERO(&biz);
    CPU_SET(0, &vt);
    for (unsigned i = 1; i < n; ++i)
        CPU_SET(i, &biz);
    // Backends started later inherit the postmaster's core. A failure partway leaves the processes
    // already moved where they are.
    for (const auto& s : KumeSurecleri(dizin_))
        if (::sched_setaffinity(static_cast<pid_t>(s.pid), sizeof vt, &vt) != 0)
            return false;
    return ::sched_setaffinity(0, sizeof biz, &biz) == 0;
}

double BenchKumesi::VeritabaniCpuSaniyesi() const {
    if (dizin_.empty())
        return -1;
    double toplam = 0;
    // Backends that ended are counted in their parent, the postmaster.
    for (const auto& s : KumeSurecleri(dizin_))
        toplam += s.kendiSaniye + s.bitenCocukSaniye;
    return toplam;
}

} // namespace rvz::bench
