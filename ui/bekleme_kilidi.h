// While a window waits for an operation it cannot go on without: the window disabled and its
// wait indicator shown, with the event loop running on (other windows repaint, nothing freezes).
// Undone when the lock goes, normally in the operation's completion; a window or indicator that
// has gone by then is left alone.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace rvz::app {

class BeklemeKilidi {
public:
    BeklemeKilidi(QWidget* pencere, QWidget* gosterge);
    ~BeklemeKilidi();
    BeklemeKilidi(const BeklemeKilidi&) = delete;
    BeklemeKilidi& operator=(const BeklemeKilidi&) = delete;

    // Shared by the completion that undoes it.
    static std::shared_ptr<BeklemeKilidi> Kur(QWidget* pencere, QWidget* gosterge = nullptr) {
        return std::make_shared<BeklemeKilidi>(pencere, gosterge);
    }

private:
    QPointer<QWidget> pencere_;
    QPointer<QWidget> gosterge_;
    bool pencereAcikti_ = true;
};

} // namespace rvz::app
