/*
 * Ties the disabled window to one object's lifetime.
 */
#include "bekleme_kilidi.h"

namespace rvz::app {

BeklemeKilidi::BeklemeKilidi(QWidget* pencere, QWidget* gosterge) : pencere_(pencere), gosterge_(gosterge) {
    if (pencere_) {
        // With two locks on one window the inner must go first: it puts back false, then the outer
        // true.
        pencereAcikti_ = pencere_->isEnabled();
        pencere_->setEnabled(false);
    }
    if (gosterge_)
        gosterge_->show();
}

BeklemeKilidi::~BeklemeKilidi() {
    if (gosterge_)
        gosterge_->hide();
    if (pencere_)
        pencere_->setEnabled(pencereAcikti_);
}

} // namespace rvz::app
