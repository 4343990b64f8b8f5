// One client connection on its loop: reads frames, answers each through the message handler,
// writes the answers, and closes on the peer's close, on broken input or after the idle timeout.
// Everything runs on the loop's thread, without blocking: what cannot go on now waits for the
// socket's next event in the loop's epoll set.
#pragma once

#include "dongu.h"
#include "ileti_isleyici.h"
#include "tls_sunucu.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace rvz::sunucu {

class Oturum {
public:
    Oturum(BaglantiYeri yer, Dongu& dongu, std::string ucAdresi);
    Oturum(const Oturum&) = delete;
    Oturum& operator=(const Oturum&) = delete;

    // Answers what the client sent already (its hello and often its first call come before the
    // server takes the connection), then waits for the socket's events.
    void Basla();
    void Olay(std::uint32_t olaylar);
    // The loop's turn for a connection it put off.
    void Surdur();
    // Idle for the whole timeout: a peer that sent nothing (or only part of a frame) gets an
    // error frame and is closed; one that does not even take its error frame or an answer is
    // closed when the time runs out again.
    void SureDoldu();
    // The server drains: answers what has come, then closes the connection once it is between
    // calls. Clients keep their connections open between operations; they open a new one on the
    // next, elsewhere when a balancer stands before the servers.
    void BosaltmadaKapat();
    bool Kapali() const { return kapali_; }

    // Kept by the loop.
    std::list<Oturum>::iterator konum;
    std::chrono::steady_clock::time_point sonEtkinlik;
    bool ertelendi = false;

private:
    // Goes as far as it can without waiting: writes what is waiting, answers the complete frames,
    // reads more. Stops when the socket must be waited for, when it had its turn, or on close.
    void Ilerle();
    // Answers the complete frames in the buffer; true when there is something to send.
    bool Isle();
    // False when the socket is full (the rest goes on its next event) or the connection closed.
    bool Yaz();
    // recv and send, through TLS once the connection speaks it.
    long Al(char* veri, std::size_t n);
    long Ver(const char* veri, std::size_t n);
    // The first two bytes tell a TLS handshake from the protocol's frames; a connection that does
    // not match the server's setting is told so in clear and closed. False while they have not
    // all come.
    bool IlkBaytlar();
    void SonYaz(std::string cerceve, const std::string& neden);
    void HataVeKapat(const std::string& neden);
    void Kaydet(const std::string& olay);
    void Kapat(const std::string& neden);
    // During a drain: closes the connection when nothing is half read or waiting to go out.
    void BostaysaKapat();
    // Joins the loop's epoll set, or asks for the socket's room to write as well.
    void Kaydol();
    // Nothing waits for room to write any more (the cut answer went out, TLS has nothing to
    // send): stops asking for it, so that later writes are not each woken for.
    void YazmaBeklemesiniBitir();
    template <class F> void Koruyarak(F&& is);

    BaglantiYeri yer_;
    Dongu& dongu_;
    CerceveAyirici ayirici_;
    std::unique_ptr<TlsBaglantisi> tls_;
    bool ilkBaytlarBakildi_ = false;
    IletiIsleyici isleyici_;
    std::string giden_;            // answers being sent
    std::size_t gonderilen_ = 0;   // of giden_
    bool okunacak_ = true;         // the socket may hold unread bytes
    bool karsiKapatti_ = false;    // an event said the peer closed (or the connection broke)
    int kuyrukta_ = INT_MAX;       // bytes the system held for the peer at the last timeout
    bool kayitli_ = false;         // in the epoll set
    bool yazmaBekleniyor_ = false; // EPOLLOUT asked for: a write was cut, or TLS must send
    bool kapaniyor_ = false;       // the last frame is on its way; nothing more is read
    bool kapali_ = false;
};

} // namespace rvz::sunucu
