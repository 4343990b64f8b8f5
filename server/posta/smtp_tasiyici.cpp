/*
 * Sends one finished message per call over a libcurl handle made for that call, so no connection
 * or option carries over from one attempt to the next. libcurl pulls the text through a read
 * callback and keeps asking a progress callback whether another thread has set the cancel flag. A
 * plain return means acceptance; a failed transfer becomes an exception carrying curl's reason
 * and, if one came, the relay's reply code.
 */
#include "smtp_tasiyici.h"

#include "ileti.h"
#include "tls_istemci.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace rvz::sunucu {

namespace {

struct Okuma {
    const std::string& ileti;
    std::size_t konum = 0;
};

// Gives libcurl the next piece, at most what its buffer takes, and moves `konum` past it. A
// 20000-byte message in 16384-byte buffers goes as 16384, then 3616; a call after that answers 0,
// the end of the data.
std::size_t Oku(char* hedef, std::size_t boy, std::size_t adet, void* kullanici) {
    auto* o = static_cast<Okuma*>(kullanici);
    const auto n = std::min(boy * adet, o->ileti.size() - o->konum);
    std::memcpy(hedef, o->ileti.data() + o->konum, n);
    o->konum += n;
    return n;
}

// A nonzero answer makes libcurl give up the transfer, which `Gonder` then reports as a
// `PostaHatasi`.
int Ilerleme(void* kullanici, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(kullanici)->load() ? 1 : 0;
}

} // namespace

std::string SmtpAyarHatasi(const SmtpAyarlari& a) {
    if (!a.Var())
        return {};
    if (!AdresGecerli(a.gonderen) || !AdresGecerli(a.alici) || a.port < 1 || a.port > 65535)
        return "--smtp-host ile geçerli --smtp-from ve --smtp-to adresleri ve 1..65535 port gerekli";
    if (!a.kullanici.empty() && !a.starttls && !YerelAdresMi(a.sunucu))
        return "--smtp-user ile --smtp-starttls yes gerekli: aktarıcının parolası ağda açık metin olarak "
               "gitmez (yalnızca bu makinedeki bir aktarıcıya STARTTLS'siz girilebilir)";
    return {};
}

SmtpTasiyici::SmtpTasiyici(SmtpAyarlari ayarlar) : ayarlar_(std::move(ayarlar)) {
    static std::once_flag bir;
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SmtpTasiyici::Gonder(const std::string& ileti) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        throw PostaHatasi("curl başlatılamadı");
    const auto adres = "smtp://" + ayarlar_.sunucu + ":" + std::to_string(ayarlar_.port);
    const auto gonderen = "<" + ayarlar_.gonderen + ">";
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> alicilar(
        curl_slist_append(nullptr, ("<" + ayarlar_.alici + ">").c_str()), &curl_slist_free_all);
    Okuma okuma{ileti};
    char hata[CURL_ERROR_SIZE] = {};
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, adres.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, gonderen.c_str());
    // libcurl keeps this pointer, not a copy, so the list must outlive the transfer.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, alicilar.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Oku);
    curl_easy_setopt(h, CURLOPT_READDATA, &okuma);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(ileti.size()));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hata);
    // Keeps libcurl from using signals for its timeouts; signals are process-wide and this runs
    // among other threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Ilerleme);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &iptal_);
    // CURLUSESSL_ALL fails the transfer when the relay offers no STARTTLS, instead of going on in
    // clear.
    if (ayarlar_.starttls)
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!ayarlar_.kullanici.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, ayarlar_.kullanici.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, ayarlar_.parola.c_str());
    }
    const auto sonuc = curl_easy_perform(h);
    if (sonuc != CURLE_OK) {
        long yanit = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &yanit);
        // The buffer can stay empty on an error; the general text for the result code is used
        // then.
        std::string metin = hata[0] ? hata : curl_easy_strerror(sonuc);
        if (yanit != 0)
            metin += " (SMTP " + std::to_string(yanit) + ")";
        throw PostaHatasi(metin);
    }
}

} // namespace rvz::sunucu
