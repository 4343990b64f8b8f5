// The application object: an error that escapes an event handler ends in the default error report
// (HataRaporla) instead of ending the program, and what the core tells the user (Bildir) shows in
// the program's message dialog.
#pragma once

#include <QApplication>

namespace rvz::app {

class TUygulama : public QApplication {
public:
    TUygulama(int& argc, char** argv);
    ~TUygulama() override;
    bool notify(QObject* alici, QEvent* olay) override;
};

} // namespace rvz::app
