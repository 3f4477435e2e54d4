/*
 * A modal dialog for the Mohr failure curves, with a check box for the Coulomb lines and two
 * stress limits. KontextMohr supplies the initial values and judges the input on OK. It returns 0
 * when all is accepted, 1 when the first limit is at fault, and any other value for the second.
 * The dialog closes only on 0.
 */
#include "page/frmKONTEXT12.h"

#include "page/DialogLage.h"
#include "page/frmKONTEXT.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talur {

frmKONTEXT12::frmKONTEXT12(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                           QWidget* parent)
    : SeitenDialog(parent), m_logik(kontext, datensatz, std::move(neuZeichnen)) {
    setObjectName(QStringLiteral("frmKONTEXT12"));
    setWindowTitle(QStringLiteral("Kontextmenü Mohrsche Bruchkurven"));
    m_chkGER = new QCheckBox(QStringLiteral("Coulombsche Geraden anzeigen"), this);
    m_chkGER->setObjectName(QStringLiteral("chkGER"));
    m_chkGER->setChecked(m_logik.GER());
    m_txtSI1 = new QLineEdit(m_logik.SI1(), this);
    m_txtSI1->setObjectName(QStringLiteral("txtSI1"));
    m_txtSI2 = new QLineEdit(m_logik.SI2(), this);
    m_txtSI2->setObjectName(QStringLiteral("txtSI2"));

    auto* felder = new QFormLayout;
    felder->addRow(m_chkGER);
    felder->addRow(QStringLiteral("σ1 [MN/m²]:"), m_txtSI1);
    felder->addRow(QStringLiteral("σ2 [MN/m²]:"), m_txtSI2);
    mitKnoepfen(felder, QStringLiteral("OK"), QStringLiteral("Abbrechen"));

    connect(cmdOK(), &QPushButton::clicked, this, [this] {
        // The raw texts of both fields are passed on, so the parsing happens in KontextMohr.
        const int falsch = m_logik.ok(m_chkGER->isChecked(), m_txtSI1->text(), m_txtSI2->text());
        if (falsch == 0) {
            accept();
            return;
        }
        // Stays open on the wrong field, ready to be typed over.
        QLineEdit* feld = falsch == 1 ? m_txtSI1 : m_txtSI2;
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
    });
}

QPoint frmKONTEXT12::lage(const QRect& bildschirm) const {
    // Placed by the same horizontal share as the compression dialog, a little lower on the screen.
    return dialoglage::anteil(bildschirm, 0.48, 0.3);
}

} // namespace talur
