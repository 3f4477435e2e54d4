#include "page/frmKONTEXT.h"

#include "page/DialogLage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talur {

void dialogPlatzieren(QWidget& dialog, QPoint lage) {
    const QScreen* bildschirm = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!bildschirm) {
        dialog.move(lage);
        return;
    }
    // The frame is known once the window system decorated the window; until then the client area.
    const QSize rahmen = dialog.frameGeometry().size().expandedTo(dialog.size());
    dialog.move(dialoglage::aufBildschirm(bildschirm->availableGeometry(), lage, rahmen));
}

void titelPlatz(QDialog& dialog, QLayout& aussen) {
    QFont titel = dialog.font();
    titel.setBold(true);
    // Title bars take a bold font a little larger than the dialog's, and three buttons besides.
    titel.setPointSizeF(titel.pointSizeF() * 1.1);
    const QFontMetrics masse(titel);
    const int breite = masse.horizontalAdvance(dialog.windowTitle()) + 5 * masse.height() + 24;
    aussen.addItem(new QSpacerItem(breite, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

frmKONTEXT::frmKONTEXT(KontextSeite logik, int sprache, std::function<void(const KontextWahl&)> ok, QWidget* parent)
    : QDialog(parent), m_logik(std::move(logik)), m_sprache(sprache), m_okAktion(std::move(ok)) {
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

    m_ok = new QPushButton(t.ok, this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_abbrechen = new QPushButton(t.abbrechen, this);
    m_abbrechen->setObjectName(QStringLiteral("cmdABBRECHEN"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbrechen);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(m_rahmen);
    aussen->addLayout(knoepfe);
    aussen->setSizeConstraint(QLayout::SetFixedSize);
    titelPlatz(*this, *aussen);

    connect(m_chkBOKF, &QCheckBox::clicked, this, [this](bool tick) {
        m_logik.kopfFussKlick(tick);
        zeigen();
    });
    connect(m_chkBOKFS, &QCheckBox::clicked, this, [this](bool tick) {
        m_logik.nummerierungKlick(tick);
        zeigen();
    });
    connect(m_farben0, &QPushButton::clicked, this, [this] { m_logik.farbeWaehlen(0, m_sprache); });
    connect(m_farben1, &QPushButton::clicked, this, [this] { m_logik.farbeWaehlen(1, m_sprache); });
    connect(m_ok, &QPushButton::clicked, this, &frmKONTEXT::bestaetigen);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    zeigen();
}

void frmKONTEXT::zeigen() {
    m_chkBOKF->setChecked(m_logik.kopfFuss());
    m_chkBOKFS->setChecked(m_logik.nummerierung());
    m_chkBOKFS->setEnabled(m_logik.nummerierungFrei());
}

void frmKONTEXT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        dialogPlatzieren(*this, dialoglage::kontext(bildschirm->geometry()));
}

void frmKONTEXT::bestaetigen() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (m_okAktion)
        m_okAktion(m_logik.wahl());
    QApplication::restoreOverrideCursor();
    accept();
}

} // namespace talur
