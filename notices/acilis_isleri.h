// The main window's start-up work after the login: steps that each fetch one thing from the
// server, run one after another in the background, then one last step on the user-interface
// thread. The window is shown and usable meanwhile.
#pragma once

#include "oturum.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QObject;

namespace rvz::notices {

// A step gets the procedure it calls once when it has ended, with the error that ends the whole
// work (null: the next step runs).
using AdimBitti = std::function<void(std::exception_ptr)>;
using AcilisAdimi = std::function<void(AdimBitti)>;

// Runs the steps one after another, then `sonunda`. A step ending with an error stops the steps
// after it; `sonunda` still runs, and the error is reported after it.
void AdimlariSirayla(std::vector<AcilisAdimi> adimlar, std::function<void()> sonunda);

// The news line's text; `yaz` gets it as received. A remote error ends the start-up work.
void KayanYaziAl(QObject* sahip, const app::TOturum& oturum, std::function<void(const QString&)> yaz,
                 AdimBitti bitti);

// The number of opening advertisements; `yaz` gets it when the server answered (a failed call
// leaves it unwritten: the caller starts from 0). Errors are silent.
void AcilisReklamAdetAl(QObject* sahip, const app::TOturum& oturum, std::function<void(int)> yaz,
                        std::function<void()> bitti);

} // namespace rvz::notices
