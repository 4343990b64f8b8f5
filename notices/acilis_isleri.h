// The main window's start-up work after the login: steps that each fetch one thing from the
// server, all in one round trip in the background, then one last step on the user-interface
// thread. The window is shown and usable meanwhile.
#pragma once

#include "oturum.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QObject;

namespace rvz::notices {

// A step gets the owner of its remote operation and the procedure it calls once when it has
// ended, with the error that ends the whole work (null: the steps after it count).
using AdimBitti = std::function<void(std::exception_ptr)>;
using AcilisAdimi = std::function<void(QObject* sahip, AdimBitti)>;

// Starts the steps' remote operations together (UzakIslemToplami), then runs `sonunda` when the
// last has ended. What the user sees keeps the steps' order: their completions run in it, and a
// step ending with an error stops the steps after it (their owners go before their completions
// run, so they show nothing); `sonunda` still runs, and the error is reported after it. Nothing
// runs once `pencere` has gone.
void AdimlariBirlikte(QObject* pencere, std::vector<AcilisAdimi> adimlar, std::function<void()> sonunda);

// The news line's text; `yaz` gets it as received. A remote error ends the start-up work.
void KayanYaziAl(QObject* sahip, const app::TOturum& oturum, std::function<void(const QString&)> yaz,
                 AdimBitti bitti);

// The number of opening advertisements; `yaz` gets it when the server answered (a failed call
// leaves it unwritten: the caller starts from 0). Errors are silent.
void AcilisReklamAdetAl(QObject* sahip, const app::TOturum& oturum, std::function<void(int)> yaz,
                        std::function<void()> bitti);

} // namespace rvz::notices
