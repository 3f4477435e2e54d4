/*
 * A dialog for the output page's layout, with two check boxes and two colour buttons. Its state
 * lives in a KontextSeite. Each click goes to that object, and zeigen then copies its state back
 * into the boxes, so the logic may change the other box or disable numbering. OK runs the caller's
 * action with the final choice under a wait cursor, then closes. The dialog deletes itself on
 * close.
 */
#include "page/frmKONTEXT.h"

#include "page/DialogLage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talur {

frmKONTEXT::frmKONTEXT(KontextSeite logik, int sprache, std::function<void(const KontextWahl&)> ok,
                       QWidget* parent)
    : SeitenDialog(parent), m_logik(std::move(logik)), m_sprache(sprache), m_okAktion(std::move(ok)) {
    setObjectName(QStringLiteral("frmKONTEXT"));
    setAttribute(Qt::WA_DeleteOnClose);
    const KontextTexte t = KontextSeite::texte(sprache);
    setWindowTitle(t.fenster);

    m_rahmen = new QGroupBox(t.rahmen, this);
    m_rahmen->setObjectName(QStringLiteral("fraLAYOUT"));
    m_chkBOKF = new QCheckBox(t.kopfFuss, m_rahmen);
    m_chkBOKF->setObjectName(QStringLiteral("chkBOKF"));
    m_chkBOKFS = new QCheckBox(t.nummerierung, m_rahmen);
    m_chkBOKFS->setObjectName(QStringLiteral("chkBOKFS"));
    m_farben0 = new QPushButton(t.seitenfarbe, m_rahmen);
    m_farben0->setObjectName(QStringLiteral("cmdFARBEN0"));
    m_farben1 = new QPushButton(t.bildfarbe, m_rahmen);
    m_farben1->setObjectName(QStringLiteral("cmdFARBEN1"));
    auto* innen = new QVBoxLayout(m_rahmen);
    innen->addWidget(m_chkBOKF);
    innen->addWidget(m_chkBOKFS);
    auto* farben = new QHBoxLayout;
    farben->addWidget(m_farben0);
    farben->addWidget(m_farben1);
    innen->addLayout(farben);

    mitKnoepfen(m_rahmen, t.ok, t.abbrechen);

    connect(m_chkBOKF, &QCheckBox::clicked, this, [this](bool tick) {
        m_logik.kopfFussKlick(tick);
        // Reading the state back after each click shows what the logic accepted, not merely what
        // was clicked.
        zeigen();
    });
    connect(m_chkBOKFS, &QCheckBox::clicked, this, [this](bool tick) {
        m_logik.nummerierungKlick(tick);
        zeigen();
    });
    // The colour choice is left entirely to the logic, which gets the button's index and the
    // language.
    connect(m_farben0, &QPushButton::clicked, this, [this] { m_logik.farbeWaehlen(0, m_sprache); });
    connect(m_farben1, &QPushButton::clicked, this, [this] { m_logik.farbeWaehlen(1, m_sprache); });
    connect(cmdOK(), &QPushButton::clicked, this, &frmKONTEXT::bestaetigen);
    // The boxes start from the logic's state, that is, the page's current settings.
    zeigen();
}

void frmKONTEXT::zeigen() {
    m_chkBOKF->setChecked(m_logik.kopfFuss());
    m_chkBOKFS->setChecked(m_logik.nummerierung());
    // Numbering can be switched only where the logic allows it.
    m_chkBOKFS->setEnabled(m_logik.nummerierungFrei());
}

QPoint frmKONTEXT::lage(const QRect& bildschirm) const {
    return dialoglage::kontext(bildschirm);
}

void frmKONTEXT::bestaetigen() {
    // The wait cursor covers the caller's action and is restored before accept.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (m_okAktion)
        m_okAktion(m_logik.wahl());
    QApplication::restoreOverrideCursor();
    accept();
}

} // namespace talur
