#include "ileti_isleyici.h"

#include "cerceve.h"

namespace rvz::sunucu {

IletiIsleyici::Yanit IletiIsleyici::Kapanis(std::string neden) {
    auto cerceve = HataKodla(neden);
    return {std::move(cerceve), true, std::move(neden)};
}

IletiIsleyici::Yanit IletiIsleyici::Isle(std::string_view govde) {
    try {
        // A hello again on a greeted connection carries the session the login has just opened:
        // the calls after it are that session's, as on a new connection greeted with its key.
        const auto tur = MesajTuruOku(govde);
        if (tur == MesajTuru::Merhaba) {
            // After the first hello frames may be large; a hello is never.
            if (govde.size() > kEnBuyukSelam)
                return Kapanis("selamlaşma çok büyük: " + std::to_string(govde.size()) + " bayt (en çok " +
                               std::to_string(kEnBuyukSelam) + ")");
            const auto m = MerhabaCoz(govde);
            if (m.surum != kProtokolSurumu && m.surum != kEskiProtokolSurumu)
                return Kapanis("desteklenmeyen protokol sürümü " + std::to_string(m.surum));
            baglam_.makineId = m.makineId;
            baglam_.oturumAnahtari = m.oturumAnahtari;
            selamlasti_ = true;
            return {MerhabaCevapKodla({m.surum, sunucuAdi_}), false, {}};
        }
        if (!selamlasti_)
            return Kapanis("önce selamlaşma bekleniyor");
        if (tur != MesajTuru::Cagri)
            return Kapanis("çağrı bekleniyor");
        return {dagitici_.GovdeyiYanitla(baglam_, govde), false, {}};
    } catch (const ProtokolHatasi& e) {
        return Kapanis(std::string("bozuk ileti: ") + e.what());
    }
}

} // namespace rvz::sunucu
