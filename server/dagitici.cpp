/*
 * Takes one remote call from its payload, or from a decoded Cagri, to the encoded reply.
 * GovdeyiYanitla reads the member's name, runs the access check and only then decodes the values;
 * Yanitla starts from a call already decoded. Both end in Isle, which checks the inputs, runs the
 * registered handler and checks and encodes what it set. The handler map and the access check
 * carry no lock, so they must be set before calls are answered on several threads.
 */
#include "dagitici.h"

#include "gunluk.h"
#include "kayit.h"

namespace rvz::sunucu {

void Dagitici::Kaydet(std::string_view uye, Isleyici isleyici) {
    const auto* u = UyeBul(uye);
    if (!u)
        throw std::logic_error("katalogda olmayan üye: " + std::string(uye));
    // The map's keys are string_views, so the catalogue's own name is used, not the argument,
    // whose text may be gone after the call. Registering a member again replaces its handler.
    isleyiciler_[u->ad] = std::move(isleyici);
}

bool Dagitici::KayitliMi(std::string_view uye) const {
    return isleyiciler_.contains(uye);
}

namespace {

// Raises IsHatasi at the first position that does not fit the signature, so a handler can rely on
// the number and kinds of its values. Outputs have a position too, which must arrive null. A
// record is parsed here only as a trial; the result is dropped and the handler gets the JSON text.
void GirdileriDenetle(const Uye& uye, const Degerler& degerler) {
    if (static_cast<int>(degerler.size()) != uye.KonumSayisi())
        throw IsHatasi(std::string(uye.ad) + ": " + std::to_string(uye.KonumSayisi()) +
                       " değer bekleniyor, " + std::to_string(degerler.size()) + " geldi");
    for (int i = 0; i < uye.KonumSayisi(); ++i) {
        const auto p = uye.Konum(i);
        const auto& d = degerler[static_cast<std::size_t>(i)];
        if (p.yon == Yon::Cikti) {
            if (!d.IsNull())
                throw IsHatasi(std::string(uye.ad) + ": " + std::to_string(i) + ". konumdaki " +
                               std::string(p.ad) + " bir çıktı; boş gönderilmeli");
            continue;
        }
        if (p.tur == DegerTuru::Callback && !d.IsNull())
            throw IsHatasi(std::string(uye.ad) + ": geri çağırma değerleri desteklenmiyor");
        if (auto hata = KonumDenetle(uye, i, d); !hata.empty())
            throw IsHatasi(hata);
        if (p.tur == DegerTuru::Kayit && !d.IsNull()) {
            try {
                GirdiKaydiCoz(d.metin, p.sinif);
            } catch (const std::exception& e) {
                throw IsHatasi(std::string(uye.ad) + ": " + std::string(p.ad) +
                               " kaydı okunamadı: " + e.what());
            }
        }
    }
}

} // namespace

CagriBaglami Dagitici::Denetle(const CagriBaglami& baglam, const Uye& uye) const {
    // Works on a copy, so what the check finds for one call does not stay in the caller's context
    // for the next.
    CagriBaglami denetlenen = baglam;
    if (denetci_)
        denetlenen.arayan = denetci_(baglam, uye);
    return denetlenen;
}

std::string Dagitici::Yanitla(const CagriBaglami& baglam, const Cagri& cagri) const {
    const Uye* uye = TamAdlaBul(cagri.yontem);
    // There is no member to check access for; Isle turns the null into the error reply.
    if (!uye)
        return Isle(baglam, uye, cagri);
    CagriBaglami denetlenen;
    try {
        denetlenen = Denetle(baglam, *uye);
    } catch (const IsHatasi& e) {
        return HataKodla(e.what());
    }
    return Isle(denetlenen, uye, cagri);
}

std::string Dagitici::Isle(const CagriBaglami& baglam, const Uye* uye, const Cagri& cagri) const {
    try {
        if (!uye)
            throw IsHatasi("Bilinmeyen uzak yöntem: " + Gorunur(cagri.yontem));
        GirdileriDenetle(*uye, cagri.degerler);
        auto it = isleyiciler_.find(uye->ad);
        if (it == isleyiciler_.end())
            throw IsHatasi(std::string(uye->ad) + " bu sunucuda uygulanmadı (not implemented)");
        Konumlar konumlar(*uye, cagri.degerler);
        it->second(baglam, konumlar);
        auto& sonuc = konumlar.Hepsi();
        for (int i = 0; i < uye->KonumSayisi(); ++i) {
            if (uye->Konum(i).yon == Yon::Girdi) {
                sonuc[static_cast<std::size_t>(i)] = {}; // inputs are not sent back
                continue;
            }
            // A wrong output is the handler's mistake, not the caller's: the detail goes to the
            // log and the reply names just the member.
            if (auto hata = KonumDenetle(*uye, i, sonuc[static_cast<std::size_t>(i)]); !hata.empty()) {
                Gunluk("sunucu hatası: " + hata);
                throw IsHatasi("Sunucu iç hatası: " + std::string(uye->ad));
            }
        }
        return CevapKodla(sonuc);
    } catch (const IsHatasi& e) {
        return HataKodla(e.what());
    } catch (const std::exception& e) {
        // An IsHatasi is an expected refusal and is not logged; other exceptions leave a log line
        // as well as the reply.
        Gunluk("makine=" + Gorunur(baglam.makineId) + " yöntem=" + Gorunur(cagri.yontem) +
               " hata: " + e.what());
        return HataKodla(e.what());
    }
}

std::string Dagitici::GovdeyiYanitla(const CagriBaglami& baglam, std::string_view govde) const {
    Cagri cagri;
    CagriBaglami denetlenen;
    const Uye* uye = nullptr;
    try {
        // The caller first: one who may not call the member gets its refusal before a value is read.
        uye = TamAdlaBul(CagriYontemiOku(govde));
        // The payload is still decoded in full for an unknown name, so that a broken format raises
        // its own error before the unknown member is reported.
        if (!uye)
            return Yanitla(baglam, CagriCoz(govde, GirdiTurleri()));
        denetlenen = Denetle(baglam, *uye);
        cagri = CagriCoz(govde, GirdiTurleri());
    } catch (const DegerReddi& e) {
        return HataKodla(std::string("İşlem yapılmadı: ") + e.what());
    } catch (const IsHatasi& e) {
        return HataKodla(e.what());
    }
    return Isle(denetlenen, uye, cagri);
}

TurKumesi Dagitici::GirdiTurleri() {
    // Built from the catalogue on the first call and kept; a kind used only for outputs has no bit
    // here.
    static const TurKumesi turler = [] {
        TurKumesi t = 0;
        for (const auto& uye : Katalog())
            for (const auto& p : uye.parametreler)
                if (p.yon == Yon::Girdi)
                    t |= TurBiti(p.tur);
        return t;
    }();
    return turler;
}

} // namespace rvz::sunucu
