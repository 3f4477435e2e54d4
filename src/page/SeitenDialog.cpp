/*
 * Builds the OK/Abbrechen row under a layout or a widget through the shared dialog helpers and
 * keeps both buttons. Only Abbrechen is wired, to reject. Each time the dialog is shown, it is
 * placed at the point that the subclass's lage gives for the screen.
 */
#include "page/SeitenDialog.h"

#include "page/DialogAufbau.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace talur {

void SeitenDialog::mitKnoepfen(QLayout* inhalt, const QString& ok, const QString& abbrechen) {
    const DialogKnoepfe knoepfe = knoepfeUnter(*this, inhalt, ok, abbrechen);
    knoepfeAnnehmen(knoepfe.ok, knoepfe.abbrechen);
}

void SeitenDialog::mitKnoepfen(QWidget* inhalt, const QString& ok, const QString& abbrechen) {
    const DialogKnoepfe knoepfe = knoepfeUnter(*this, inhalt, ok, abbrechen);
    knoepfeAnnehmen(knoepfe.ok, knoepfe.abbrechen);
}

void SeitenDialog::knoepfeAnnehmen(QPushButton* ok, QPushButton* abbrechen) {
    m_ok = ok;
    m_abbrechen = abbrechen;
    // OK gets no connection here; each subclass connects its own handler to cmdOK.
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void SeitenDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Falls back to the primary screen while the dialog has no screen yet; with neither, the
    // position is left as it is.
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        dialogPlatzieren(*this, lage(bildschirm->geometry()));
}

} // namespace talur
