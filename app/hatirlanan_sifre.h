// The password the login remembers: in the desktop's secret store (QtKeychain: the Secret Service
// or KWallet) where one runs; where none does, in ayar.ini as before, a file only its owner may
// read. The user name and "hatırla" stay in ayar.ini.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace rvz::app {

class HatirlananSifre {
public:
    // Reads the remembered password and hands it to `bitti` on the user-interface thread, while
    // `sahip` lives (empty when none is remembered).
    static void Oku(QObject* sahip, std::function<void(const QString&)> bitti);
    // Remembers `sifre`; an empty one forgets it. What the secret store takes is removed from the
    // file.
    static void Yaz(const QString& sifre);
    // Secret-store jobs started and not yet finished; a write that falls back to the file writes
    // it when its job finishes (tests wait for none before they look at the file).
    static int Suruyor();
};

} // namespace rvz::app
