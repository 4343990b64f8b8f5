#include "cerceve.h"

#include <algorithm>
#include <cstring>

namespace rvz {

namespace {
// What is reserved at once for a frame announced larger; beyond it the buffer grows as bytes come.
constexpr std::size_t kOnAyirmaSiniri = 16u << 20;
} // namespace

CerceveAyirici::Durum CerceveAyirici::Sonraki(std::string& govde) {
    if (!hata_.empty())
        return Durum::Bozuk;
    if (tampon_.size() < kCerceveBasligi)
        return Durum::DahaFazla;
    std::uint32_t uzunluk;
    std::memcpy(&uzunluk, tampon_.data(), 4);
    if (uzunluk == 0) {
        hata_ = "boş çerçeve";
        return Durum::Bozuk;
    }
    if (uzunluk > enBuyuk_) {
        hata_ = "çerçeve çok büyük: " + std::to_string(uzunluk) + " bayt (en çok " +
                std::to_string(enBuyuk_) + ")";
        return Durum::Bozuk;
    }
    if (tampon_.size() - kCerceveBasligi < uzunluk) {
        // Room for the whole frame at once; what is reserved but not yet received costs no memory.
        tampon_.reserve(std::min<std::size_t>(kCerceveBasligi + uzunluk, kOnAyirmaSiniri));
        return Durum::DahaFazla;
    }
    if (tampon_.size() == kCerceveBasligi + uzunluk) {
        // The usual case: the buffer holds exactly this frame.
        govde.swap(tampon_);
        govde.erase(0, kCerceveBasligi);
        tampon_.clear();
        return Durum::Tamam;
    }
    govde.assign(tampon_, kCerceveBasligi, uzunluk);
    tampon_.erase(0, kCerceveBasligi + uzunluk);
    return Durum::Tamam;
}

std::size_t CerceveAyirici::Gereken() const {
    if (tampon_.size() < kCerceveBasligi)
        return kCerceveBasligi - tampon_.size();
    std::uint32_t uzunluk;
    std::memcpy(&uzunluk, tampon_.data(), 4);
    const auto var = tampon_.size() - kCerceveBasligi;
    return uzunluk > var ? uzunluk - var : 1;
}

} // namespace rvz
