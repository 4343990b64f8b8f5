// Certificates for the TLS tests, made with OpenSSL in a temporary folder: an authority, and
// server certificates it signs for given names and validity.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace rvz::test {

// The authority and the servers it signs meet only through files: Makam writes a certificate and
// its key and returns the paths, and Sunucu reads both back from those paths to sign. Nothing here
// deletes the folder, so clearing it is left to the caller.
class TestSertifikalari {
public:
    struct Cift {
        std::string sertifika; // PEM file
        std::string anahtar;   // PEM file
    };

    explicit TestSertifikalari(std::filesystem::path klasor) : klasor_(std::move(klasor)) {
        std::filesystem::create_directories(klasor_);
    }

    // A self-signed authority named `ad`.
    Cift Makam(const std::string& ad) {
        auto anahtar = YeniAnahtar();
        auto x = Yeni(ad, anahtar.get(), nullptr, 0, 3650L * 86400);
        Uzanti(x.get(), x.get(), NID_basic_constraints, "critical,CA:TRUE");
        Uzanti(x.get(), x.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        // Signing comes last because the signature covers the names, dates and extensions;
        // anything set after it would make the certificate fail verification.
        X509_sign(x.get(), anahtar.get(), EVP_sha256());
        return Yaz(ad, x.get(), anahtar.get());
    }

    // A server certificate for `adlar` (subjectAltName, e.g. "DNS:localhost,IP:127.0.0.1"), valid
    // from `bas` to `son` seconds from now, signed by `makam`.
    Cift Sunucu(const std::string& dosyaAdi, const Cift& makam, const std::string& adlar, long bas = -3600,
                long son = 86400) {
        auto makamX = Oku<X509>(makam.sertifika, PEM_read_X509);
        auto makamAnahtar = Oku<EVP_PKEY>(makam.anahtar, PEM_read_PrivateKey);
        auto anahtar = YeniAnahtar();
        // The common name is fixed, and the names under test go into subjectAltName below.
        // Validity counts from now, so bas = -7200 with son = -3600 gives a certificate that
        // expired an hour ago.
        auto x = Yeni("localhost", anahtar.get(), makamX.get(), bas, son);
        Uzanti(x.get(), makamX.get(), NID_basic_constraints, "critical,CA:FALSE");
        Uzanti(x.get(), makamX.get(), NID_ext_key_usage, "serverAuth");
        Uzanti(x.get(), makamX.get(), NID_subject_alt_name, adlar.c_str());
        // Signed with the authority's key, while the certificate carries the public half of its
        // own new key.
        X509_sign(x.get(), makamAnahtar.get(), EVP_sha256());
        return Yaz(dosyaAdi, x.get(), anahtar.get());
    }

    // Gives the whole content of a file, zeros included, in blocks of up to 4096 bytes: 5000 bytes
    // come as 4096, 904 and then 0, which ends the loop. A file that cannot be opened gives an
    // empty string.
    static std::string Metin(const std::string& dosya) {
        std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(dosya.c_str(), "rb"), std::fclose);
        std::string s;
        char b[4096];
        while (f) {
            const auto n = std::fread(b, 1, sizeof b, f.get());
            if (n == 0)
                break;
            s.append(b, n);
        }
        return s;
    }

private:
    struct XSil {
        void operator()(X509* x) const { X509_free(x); }
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    template <class T> using Tutucu = std::unique_ptr<T, XSil>;

    static Tutucu<EVP_PKEY> YeniAnahtar() {
        Tutucu<EVP_PKEY> k(EVP_EC_gen("P-256"));
        if (!k)
            throw std::runtime_error("anahtar üretilemedi");
        return k;
    }

    Tutucu<X509> Yeni(const std::string& ad, EVP_PKEY* anahtar, X509* veren, long bas, long son) {
        Tutucu<X509> x(X509_new());
        // The field counts from zero, so 2 means X.509 version 3, the version that may carry
        // extensions.
        X509_set_version(x.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x.get()), ++seri_);
        X509_gmtime_adj(X509_getm_notBefore(x.get()), bas);
        X509_gmtime_adj(X509_getm_notAfter(x.get()), son);
        X509_set_pubkey(x.get(), anahtar);
        auto* isim = X509_get_subject_name(x.get());
        X509_NAME_add_entry_by_txt(isim, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(ad.c_str()), -1, -1, 0);
        // Without `veren` the subject is also the issuer, which makes the certificate self-issued.
        X509_set_issuer_name(x.get(), veren ? X509_get_subject_name(veren) : isim);
        return x;
    }

    // Builds one extension from OpenSSL's text form and appends it; a text that OpenSSL cannot
    // parse raises. X509_add_ext stores a copy, so the extension made here must still be freed.
    static void Uzanti(X509* x, X509* veren, int nid, const char* deger) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, veren, x, nullptr, nullptr, 0);
        X509_EXTENSION* u = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger);
        if (!u)
            throw std::runtime_error(std::string("uzantı yapılamadı: ") + deger);
        X509_add_ext(x, u, -1);
        X509_EXTENSION_free(u);
    }

    template <class T, class F> static Tutucu<T> Oku(const std::string& dosya, F okuyucu) {
        std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(dosya.c_str(), "rb"), std::fclose);
        if (!f)
            throw std::runtime_error("okunamadı: " + dosya);
        return Tutucu<T>(okuyucu(f.get(), nullptr, nullptr, nullptr));
    }

    // `ad` names both files: "ca" gives "ca.pem" and "ca-gizli.pem", and a repeated name
    // overwrites the earlier pair. The key is written without a passphrase. Both files are closed
    // on return, so the caller finds them complete.
    Cift Yaz(const std::string& ad, X509* x, EVP_PKEY* anahtar) {
        Cift c{(klasor_ / (ad + ".pem")).string(), (klasor_ / (ad + "-gizli.pem")).string()};
        std::unique_ptr<FILE, decltype(&std::fclose)> s(std::fopen(c.sertifika.c_str(), "wb"), std::fclose);
        PEM_write_X509(s.get(), x);
        std::unique_ptr<FILE, decltype(&std::fclose)> k(std::fopen(c.anahtar.c_str(), "wb"), std::fclose);
        PEM_write_PrivateKey(k.get(), anahtar, nullptr, nullptr, 0, nullptr, nullptr);
        return c;
    }

    std::filesystem::path klasor_;
    long seri_ = 0;
};

} // namespace rvz::test
