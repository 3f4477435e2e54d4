#include "page/frmKONTEXT11.h"

#include "page/DialogAufbau.h"
#include "page/DialogLage.h"
#include "page/frmKONTEXT.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talur {

frmKONTEXT11::frmKONTEXT11(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                           QWidget* parent)
    : QDialog(parent), m_logik(kontext, datensatz, std::move(neuZeichnen)) {
    setObjectName(QStringLiteral("frmKONTEXT11"));
    setWindowTitle(QStringLiteral("Kontextmenü Kompressionskurven"));
    m_cboEPSE = new QComboBox(this);
    m_cboEPSE->setObjectName(QStringLiteral("cboEPSE"));
    m_cboEPSE->addItems(KontextKompression::dehnungsmasse());
    m_cboSIMAX = new QComboBox(this);
    m_cboSIMAX->setObjectName(QStringLiteral("cboSIMAX"));
    // Any stored end stress can be shown, not only the ten of the list.
    m_cboSIMAX->setEditable(true);
    m_cboSIMAX->setInsertPolicy(QComboBox::NoInsert);
    m_cboSIMAX->addItems(KontextKompression::spannungen());
    m_cboEPSE->setCurrentIndex(m_logik.EPSE());
    m_cboSIMAX->setCurrentText(m_logik.SIMAX());

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Darstellung:"), m_cboEPSE);
    felder->addRow(QStringLiteral("σ max [MN/m²]:"), m_cboSIMAX);
    const DialogKnoepfe knoepfe = knoepfeUnter(*this, felder, QStringLiteral("OK"), QStringLiteral("Abbrechen"));
    m_ok = knoepfe.ok;
    m_abbrechen = knoepfe.abbrechen;

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_logik.ok(m_cboEPSE->currentIndex(), m_cboSIMAX->currentText());
        accept();
    });
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKONTEXT11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        dialogPlatzieren(*this, dialoglage::anteil(bildschirm->geometry(), 0.48, 0.25));
}

} // namespace talur
