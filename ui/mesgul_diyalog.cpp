/*
 * Refuses reject and the close event while the busy flag is set, and otherwise leaves both to
 * QDialog.
 */
#include "mesgul_diyalog.h"

#include <QCloseEvent>

namespace rvz::app {

void TMesgulDiyalog::reject() {
    if (!mesgul_)
        QDialog::reject();
}

void TMesgulDiyalog::closeEvent(QCloseEvent* olay) {
    if (mesgul_) {
        olay->ignore();
        return;
    }
    QDialog::closeEvent(olay);
}

} // namespace rvz::app
