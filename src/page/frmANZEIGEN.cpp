/*
 * A dialog for picking one open output page by typing its position into a one-character field. A
 * Seitenwahl supplies the page count, the field's starting text, the rule applied when the field
 * is left, and the mapping from the typed text to a window position. On OK the rule is applied, a
 * non-negative position goes to the zeigen callback, and the dialog closes. The dialog deletes
 * itself on close.
 */
#include "page/frmANZEIGEN.h"

#include "page/DialogLage.h"
#include "page/frmKONTEXT.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talur {

frmANZEIGEN::frmANZEIGEN(Seitenwahl wahl, int sprache, std::function<void(int)> zeigen, QWidget* parent)
    : SeitenDialog(parent), m_wahl(std::move(wahl)), m_zeigen(std::move(zeigen)) {
    setObjectName(QStringLiteral("frmANZEIGEN"));
    setAttribute(Qt::WA_DeleteOnClose);
    const SeitenwahlTexte t = Seitenwahl::texte(sprache);
    setWindowTitle(t.fenster);

    m_verfuegbar = new QLabel(t.verfuegbar, this);
    m_verfuegbar->setObjectName(QStringLiteral("lblSEITEN0"));
    m_anzahl = new QLabel(QString::number(m_wahl.seiten()), this);
    m_anzahl->setObjectName(QStringLiteral("lblSEITEN1"));
    auto* frage = new QLabel(t.anzeigen, this);
    frage->setObjectName(QStringLiteral("lblSEITE"));
    m_txtSEITE = new QLineEdit(m_wahl.feld(), this);
    m_txtSEITE->setObjectName(QStringLiteral("txtSEITE"));
    m_txtSEITE->setMaxLength(1);
    m_txtSEITE->setAlignment(Qt::AlignRight);
    m_txtSEITE->setFixedWidth(m_txtSEITE->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16);
    // The filter applies the leave rule whenever the field loses focus, as eventFilter shows.
    m_txtSEITE->installEventFilter(this);
    frage->setBuddy(m_txtSEITE);

    auto* felder = new QGridLayout;
    felder->addWidget(m_verfuegbar, 0, 0);
    felder->addWidget(m_anzahl, 0, 1, Qt::AlignRight);
    felder->addWidget(frage, 1, 0);
    felder->addWidget(m_txtSEITE, 1, 1);
    mitKnoepfen(felder, t.ok, t.abbrechen);

    connect(cmdOK(), &QPushButton::clicked, this, [this] {
        // Enter takes the default button without leaving the field: the field's rule applies all the same.
        m_txtSEITE->setText(m_wahl.verlassen(m_txtSEITE->text()));
        // A negative result means no valid choice. The callback is skipped, but the dialog still
        // closes.
        const int fenster = m_wahl.gewaehlt(m_txtSEITE->text());
        if (fenster >= 0 && m_zeigen)
            m_zeigen(fenster);
        accept();
    });
}

bool frmANZEIGEN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtSEITE && event->type() == QEvent::FocusOut)
        m_txtSEITE->setText(m_wahl.verlassen(m_txtSEITE->text()));
    return QDialog::eventFilter(watched, event);
}

QPoint frmANZEIGEN::lage(const QRect& bildschirm) const {
    // expandedTo takes the larger width and the larger height of the frame and the widget.
    return dialoglage::anzeigen(bildschirm, frameGeometry().size().expandedTo(size()));
}

void frmANZEIGEN::showEvent(QShowEvent* event) {
    SeitenDialog::showEvent(event);
    // Focusing and selecting the single character lets the user type over it at once.
    m_txtSEITE->setFocus();
    m_txtSEITE->setSelection(0, 1);
}

} // namespace talur
