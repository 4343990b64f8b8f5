/*
 * Ends the process through _Exit, which skips destructors and atexit handlers, after running the
 * installed work once; a replacement ending bypasses both.
 */
#include "surec.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rvz::app {

namespace {
SurecBitirici bitirici_; // empty: the real ending
std::function<void()> once_;
} // namespace

void SurecBitmedenAta(std::function<void()> is) {
    once_ = std::move(is);
}

void SurecBitir(int kod) {
    if (bitirici_) {
        bitirici_(kod);
        return;
    }
    // Emptied before it runs, so work that itself calls SurecBitir exits instead of recursing.
    if (auto is = std::exchange(once_, nullptr))
        is();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kod);
}

SurecBitirici SurecBitiriciAta(SurecBitirici bitirici) {
    return std::exchange(bitirici_, std::move(bitirici));
}

} // namespace rvz::app
