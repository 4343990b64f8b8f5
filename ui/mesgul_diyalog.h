// A dialog that cannot be left while its background work runs: "Kapat", Escape and the window's
// close button are refused until the work has ended.
#pragma once

#include <QDialog>

class QCloseEvent;

namespace rvz::app {

class TMesgulDiyalog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    bool Mesgul() const { return mesgul_; }

public slots:
    void reject() override;

protected:
    void MesgulOlsun(bool mesgul) { mesgul_ = mesgul; }
    void closeEvent(QCloseEvent* olay) override;

private:
    bool mesgul_ = false;
};

} // namespace rvz::app
