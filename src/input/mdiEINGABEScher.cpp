// The input form's fifth tab: the record's shear tests (normal stress, shear stress at failure, peak or
// residual) in a grid editor, with rows inserted and removed and read from a device file through a device
// configuration.
#include "input/FlxEvents.h"
#include "input/MessRaster.h"
#include "input/clsFLX.h"
#include "input/mdiEINGABE.h"
#include "platform/grid/GridControl.h"

#include <QPushButton>

namespace talur {

QWidget* mdiEINGABE::registerScher() {
    m_scher = messRasterAnlegen(
        QStringLiteral("Register4"), 2, QStringLiteral("SCH"),
        {{"cmdSH", "Zeile einfügen"}, {"cmdSW", "Zeile entfernen"}, {"cmdSI", "Importieren …"}});
    m_felder.msgSCH = m_scher.grid;
    return m_scher.seite;
}

// Row number, normal stress, shear stress and the kind (0 peak, 1 residual) as a choice, as the measured
// points show their branch. The stresses take the keys a device configuration names them by.
void mdiEINGABE::scherEinrichten() {
    m_sch = std::make_unique<clsFLX>();
    const MessSpalten spalten{{12, 31, 31, 16},
                              {"Nr.", "σ′", "τ", "Art"},
                              {"", "[MN/m²]", "[MN/m²]", "0/1"},
                              {"", "Effektive Normalspannung", "Scherspannung beim Bruch", "0 Peak, 1 Rest"},
                              {"", "SIG", "TAU", ""}};
    messEditorEinrichten(*m_sch, m_scher, m_kontext, spalten, 12, m_sprache);
    m_schEvents = std::make_unique<FlxEvents>(*m_sch);
    zeilenKnoepfe(*m_sch, "cmdSH", "cmdSW");
    connect(findChild<QPushButton*>(QStringLiteral("cmdSI")), &QPushButton::clicked, this,
            [this] { scherImportieren(); });
}

void mdiEINGABE::scherImportieren() {
    GridControl& grid = *m_felder.msgSCH;
    if (!rasterImportieren(*m_sch, grid))
        return;
    // A device file knows no kind: its rows are peak values until the user says otherwise.
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (grid.text(r, 3).trimmed().isEmpty() && !grid.text(r, 1).trimmed().isEmpty())
            grid.setText(r, 3, QStringLiteral("0"));
}

} // namespace talur
