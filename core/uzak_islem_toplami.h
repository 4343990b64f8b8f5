// Remote operations that go out together. While a UzakIslemToplami lives on the user-interface
// thread, the operations started there wait; when it ends they run on one worker and one
// connection: the first call of every work goes out with the others' in one write, and their
// answers come back in one round trip (a work's later calls are made one by one, as usual). The
// completions then run in the order the operations were started, in one turn of the event loop.
//
//     {
//         UzakIslemToplami birlikte;
//         UzakIslem(this, oturum, 1, ...);
//         UzakIslem(this, oturum, 1, ...);
//     } // both go out here
//
// To learn its first call, a work runs once on a connection that stops it there with a marker
// that is no std::exception, then again with the answer. So a collected work must bear running
// twice: it does nothing before its first call that it cannot do again (it must not move out of
// its captures, nor act on the connection itself). A work that swallows the marker (catch (...))
// is run on its own after the others. Operations with different connection settings or `uyar`
// run each on its own, as usual.
#pragma once

#include <memory>

namespace rvz::app {

class UzakIslemToplami {
public:
    UzakIslemToplami();
    ~UzakIslemToplami();
    UzakIslemToplami(const UzakIslemToplami&) = delete;
    UzakIslemToplami& operator=(const UzakIslemToplami&) = delete;

    struct Bekleyenler;

private:
    std::unique_ptr<Bekleyenler> bekleyenler_; // null: an outer one collects
};

} // namespace rvz::app
