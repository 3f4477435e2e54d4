/*
 * A modal dialog for the compression curves, with a list of strain measures and an editable end
 * stress. KontextKompression holds the record's values and supplies the initial selections. On OK
 * it receives the chosen index and the stress text as typed, and it keeps the redraw callback
 * given at construction.
 */
#include "page/frmKONTEXT11.h"

#include "page/DialogLage.h"
#include "page/frmKONTEXT.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talur {

frmKONTEXT11::frmKONTEXT11(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                           QWidget* parent)
    : SeitenDialog(parent), m_logik(kontext, datensatz, std::move(neuZeichnen)) {
    setObjectName(QStringLiteral("frmKONTEXT11"));
    setWindowTitle(QStringLiteral("Kontextmenü Kompressionskurven"));
    m_cboEPSE = new QComboBox(this);
    m_cboEPSE->setObjectName(QStringLiteral("cboEPSE"));
    m_cboEPSE->addItems(KontextKompression::dehnungsmasse());
    m_cboSIMAX = new QComboBox(this);
    m_cboSIMAX->setObjectName(QStringLiteral("cboSIMAX"));
    // Any stored end stress can be shown, not only the ten of the list.
    m_cboSIMAX->setEditable(true);
    // NoInsert keeps typed values out of the list; the edited text is only read at OK.
    m_cboSIMAX->setInsertPolicy(QComboBox::NoInsert);
    m_cboSIMAX->addItems(KontextKompression::spannungen());
    // The stored measure is chosen by index, so the list order must match the index
    // KontextKompression uses.
    m_cboEPSE->setCurrentIndex(m_logik.EPSE());
    m_cboSIMAX->setCurrentText(m_logik.SIMAX());

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Darstellung:"), m_cboEPSE);
    felder->addRow(QStringLiteral("σ max [MN/m²]:"), m_cboSIMAX);
    mitKnoepfen(felder, QStringLiteral("OK"), QStringLiteral("Abbrechen"));

    connect(cmdOK(), &QPushButton::clicked, this, [this] {
        // The stress goes over as text, so any checking of it is left to KontextKompression.
        m_logik.ok(m_cboEPSE->currentIndex(), m_cboSIMAX->currentText());
        accept();
    });
}

QPoint frmKONTEXT11::lage(const QRect& bildschirm) const {
    // Places the dialog by fractions of the screen.
    return dialoglage::anteil(bildschirm, 0.48, 0.25);
}

} // namespace talur
