#include "page/frmANZEIGEN.h"

#include "page/DialogAufbau.h"
#include "page/DialogLage.h"
#include "page/frmKONTEXT.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talur {

frmANZEIGEN::frmANZEIGEN(Seitenwahl wahl, int sprache, std::function<void(int)> zeigen, QWidget* parent)
    : QDialog(parent), m_wahl(std::move(wahl)), m_zeigen(std::move(zeigen)) {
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
    m_txtSEITE->installEventFilter(this);
    frage->setBuddy(m_txtSEITE);

    auto* felder = new QGridLayout;
    felder->addWidget(m_verfuegbar, 0, 0);
    felder->addWidget(m_anzahl, 0, 1, Qt::AlignRight);
    felder->addWidget(frage, 1, 0);
    felder->addWidget(m_txtSEITE, 1, 1);
    const DialogKnoepfe knoepfe = knoepfeUnter(*this, felder, t.ok, t.abbrechen);
    m_ok = knoepfe.ok;
    m_abbrechen = knoepfe.abbrechen;

    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Enter takes the default button without leaving the field: the field's rule applies all the same.
        m_txtSEITE->setText(m_wahl.verlassen(m_txtSEITE->text()));
        const int fenster = m_wahl.gewaehlt(m_txtSEITE->text());
        if (fenster >= 0 && m_zeigen)
            m_zeigen(fenster);
        accept();
    });
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmANZEIGEN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtSEITE && event->type() == QEvent::FocusOut)
        m_txtSEITE->setText(m_wahl.verlassen(m_txtSEITE->text()));
    return QDialog::eventFilter(watched, event);
}

void frmANZEIGEN::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        dialogPlatzieren(*this, dialoglage::anzeigen(bildschirm->geometry(), frameGeometry().size().expandedTo(size())));
    m_txtSEITE->setFocus();
    m_txtSEITE->setSelection(0, 1);
}

} // namespace talur
