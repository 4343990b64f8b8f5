/*
 * Keeps idle connections in one process-wide list behind a single mutex and hands them out again
 * to operations with equal settings. Al moves a connection out of the list, so it has one owner at
 * a time, and Birak appends it again with the time of its return. Al and Hazirla sweep the list
 * through Ayikla before they look for a match. Connections to be dropped move into locals declared
 * before the lock, so they are destroyed after it is released and a slow close does not hold up
 * other threads.
 */
#include "baglanti_havuzu.h"

#include "beklesinu.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

namespace rvz::app {

namespace {

struct Kayit {
    std::unique_ptr<TBaglanti> baglanti;
    std::chrono::steady_clock::time_point birakildi;
};

// Birak appends and erasing keeps the sequence, so the front of the list is the connection that
// has been idle longest.
struct Havuz {
    std::mutex kilit;
    std::vector<Kayit> bostakiler; // the most recently given back last
    BaglantiHavuzu::Saat saat;
};

Havuz& H() {
    static Havuz h;
    return h;
}

// Runs with the lock held, so an installed clock must not call back into the pool: the mutex is
// not recursive.
std::chrono::steady_clock::time_point Simdi(const Havuz& h) {
    return h.saat ? h.saat() : std::chrono::steady_clock::now();
}

// Ties references and copies nothing, so the result must not outlive `p`. A setting left out of
// this list does not keep two connections apart.
auto Anahtar(const BaglantiParametreleri& p) {
    return std::tie(p.host, p.port, p.makineId, p.oturumAnahtari, p.tls.acik, p.tls.sunucuAdi, p.tls.ekKok,
                    p.tls.sistemKokleri, p.baglanmaSuresi, p.okumaSuresi);
}

bool Uygun(const BaglantiParametreleri& p) {
    return !p.yol; // a test's way to the server keeps no socket
}

} // namespace

bool AyniBaglanti(const BaglantiParametreleri& a, const BaglantiParametreleri& b) {
    return a.yol == b.yol && Anahtar(a) == Anahtar(b);
}

namespace {

// Takes out what has aged or was closed by the server (closed by the caller, outside the lock)
// and answers the most recently given back one with settings `p`, or the end.
std::vector<Kayit>::iterator Ayikla(Havuz& h, const BaglantiParametreleri& p,
                                    std::vector<std::unique_ptr<TBaglanti>>& kapanacak) {
    const auto simdi = Simdi(h);
    auto& b = h.bostakiler;
    for (auto it = b.begin(); it != b.end();) {
        // The limit itself counts as too old: an entry idle for exactly 20 s goes.
        if (simdi - it->birakildi >= kBostaEnCok || !it->baglanti->Canli()) {
            kapanacak.push_back(std::move(it->baglanti));
            it = b.erase(it);
        } else {
            ++it;
        }
    }
    // A reverse iterator's base() lies one element further on, hence the std::next: for a match at
    // index 2 the result is index 2, where it.base() would be 3.
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        if (AyniBaglanti(it->baglanti->Parametreler(), p))
            return std::next(it).base();
    return b.end();
}

} // namespace

std::unique_ptr<TBaglanti> BaglantiHavuzu::Al(const BaglantiParametreleri& p) {
    if (!Uygun(p))
        return nullptr;
    std::vector<std::unique_ptr<TBaglanti>> kapanacak; // closed outside the lock
    std::unique_ptr<TBaglanti> bulunan;
    {
        auto& h = H();
        std::lock_guard l(h.kilit);
        if (auto it = Ayikla(h, p, kapanacak); it != h.bostakiler.end()) {
            bulunan = std::move(it->baglanti);
            h.bostakiler.erase(it);
        }
    }
    return bulunan;
}

void BaglantiHavuzu::Birak(std::unique_ptr<TBaglanti> baglanti) {
    if (!baglanti || !Uygun(baglanti->Parametreler()) || !baglanti->Canli())
        return;
    std::unique_ptr<TBaglanti> fazla;
    auto& h = H();
    std::lock_guard l(h.kilit);
    h.bostakiler.push_back({std::move(baglanti), Simdi(h)});
    // With 8 kept, a ninth pushes out the front one.
    if (h.bostakiler.size() > kEnCokBostaBaglanti) {
        fazla = std::move(h.bostakiler.front().baglanti);
        h.bostakiler.erase(h.bostakiler.begin());
    }
}

void BaglantiHavuzu::Hazirla(const BaglantiParametreleri& p) {
    if (!Uygun(p))
        return;
    std::vector<std::unique_ptr<TBaglanti>> kapanacak;
    {
        auto& h = H();
        std::lock_guard l(h.kilit);
        if (Ayikla(h, p, kapanacak) != h.bostakiler.end())
            return;
    }
    // The settings are captured by value because the work outlives this call.
    ArkaPlanCagrisi([p] {
        auto b = std::make_unique<TBaglanti>(p);
        try {
            b->Ac();
        } catch (const std::exception&) {
            return;
        }
        Birak(std::move(b));
    })->Await({});
}

void BaglantiHavuzu::Bosalt() {
    std::vector<Kayit> kapanacak;
    auto& h = H();
    std::lock_guard l(h.kilit);
    kapanacak.swap(h.bostakiler);
}

std::size_t BaglantiHavuzu::Bosta() {
    auto& h = H();
    std::lock_guard l(h.kilit);
    return h.bostakiler.size();
}

void BaglantiHavuzu::SaatAta(Saat saat) {
    auto& h = H();
    std::lock_guard l(h.kilit);
    h.saat = std::move(saat);
}

} // namespace rvz::app
