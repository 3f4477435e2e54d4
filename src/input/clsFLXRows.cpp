// Grid editor: rows in and out, numbering of the index columns, and the update after a fill.
#include "input/FlxElapsed.h"
#include "input/FlxFormat.h"
#include "input/FlxGuard.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"

namespace talur {

namespace {

// Writes only when the text differs, so unchanged cells are not set again.
void setIfChanged(GridControl& g, int row, int col, const QString& text) {
    if (g.text(row, col) != text)
        g.setText(row, col, text);
}

} // namespace

void clsFLX::NUMMERIEREN() {
    flxGuard("MSFlexGrid / Nummerieren", {[&] { renumber(); }});
}

void clsFLX::renumber() {
    // Nothing is numbered without a grid or without index levels.
    if (!m_grid || m_levels.levels() == 0)
        return;
    GridControl& g = *m_grid;
    const int first = g.fixedRows();
    // `flxIndexNumbers` gives one number per level for each data row. Level `l` is written into
    // the column `m_levels.column[l]`.
    const auto numbers = flxIndexNumbers(m_levels, g.rows() - first);
    const int levels = m_levels.levels();
    for (size_t i = 0; i < numbers.size(); ++i)
        for (int l = 0; l < levels; ++l)
            setIfChanged(g, first + int(i), m_levels.column[size_t(l)], QString::number(numbers[i][size_t(l)]));
}

void clsFLX::setGridWithoutRows(bool withoutRows) {
    GridControl& g = grid();
    // A table without rows keeps its one data row but shows it in the fixed-row colour and
    // disables the grid; re-enabling renumbers that row.
    if (withoutRows) {
        g.setBackColor(g.backColorFixed());
        g.setEnabled(false);
    } else {
        g.setBackColor(GridControl::windowBackground());
        g.setEnabled(true);
        renumber();
    }
}

void clsFLX::insertRow() {
    GridControl& g = grid();
    if (!g.enabled()) {
        // While the grid is disabled, the first insert only makes the existing row usable again
        // and adds no row.
        setGridWithoutRows(false); // its single row becomes usable again
        return;
    }
    g.addItem(QString(), g.row());
    renumber();
}

void clsFLX::removeRow() {
    GridControl& g = grid();
    const int dataRows = g.rows() - g.fixedRows();
    // The last data row is never removed: it is cleared and the grid is marked as having no rows.
    // With no data row nothing happens.
    if (dataRows > 1) {
        g.removeItem(g.row());
        renumber();
    } else if (dataRows == 1) {
        for (int c = 0; c < g.cols(); ++c)
            g.setText(g.fixedRows(), c, QString());
        setGridWithoutRows(true); // the table now has no rows
    }
}

void clsFLX::growRows(int count) {
    GridControl& g = grid();
    // The companion grid grows by the same count, so the rows of both grids stay paired; each grid
    // is renumbered.
    g.setRows(g.rows() + count);
    if (m_companion && m_companion->m_grid) {
        GridControl& k = *m_companion->m_grid;
        k.setRows(k.rows() + count);
        m_companion->renumber();
    }
    renumber();
}

void clsFLX::ZEILEEINFUEGEN() {
    // Each grid's insert is its own `flxGuard` step, and the companion takes part only when it has
    // a grid.
    flxGuard("MSFlexGrid / Zeile einfügen", {
        [&] { insertRow(); },
        [&] {
            if (m_companion && m_companion->m_grid)
                m_companion->insertRow();
        },
    });
}

void clsFLX::ZEILEENTFERNEN() {
    flxGuard("MSFlexGrid / Zeile eintfernen", {
        [&] { removeRow(); },
        [&] {
            if (m_companion && m_companion->m_grid)
                m_companion->removeRow();
        },
    });
}

void clsFLX::AKTUALISIEREN() {
    // The three steps run in order: index numbers, then column formats, then elapsed times.
    flxGuard("MSFlexGrid / Aktulisieren", {
        [&] { renumber(); },
        [&] {
            GridControl& g = grid();
            for (int c = 0; c < g.cols(); ++c) {
                const QString format = m_cols.formatOf(c);
                // Columns without a format are skipped, and so are empty cells.
                if (format.isEmpty())
                    continue;
                for (int r = g.fixedRows(); r < g.rows(); ++r) {
                    const QString text = g.text(r, c);
                    if (!text.isEmpty())
                        setIfChanged(g, r, c, applyFlxFormat(text, format));
                }
            }
        },
        [&] {
            // A negative elapsed-time column means there is none, so nothing is computed.
            if (m_kinds.elapsed < 0)
                return;
            GridControl& g = grid();
            const int first = g.fixedRows(), rows = g.rows() - first;
            FlxElapsedInput in;
            in.hasDate = m_kinds.date >= 0;
            in.hasTime = m_kinds.time >= 0;
            in.EDET = m_edet;
            in.EDETE = m_edete;
            in.format = m_cols.formatOf(m_kinds.elapsed);
            for (int r = first; r < g.rows(); ++r) {
                if (in.hasDate)
                    in.dates.push_back(g.text(r, m_kinds.date));
                if (in.hasTime)
                    in.times.push_back(g.text(r, m_kinds.time));
                // A group column is read only when `m_edet` is above 0.
                if (m_edet > 0)
                    in.groups.push_back(g.text(r, m_edet));
            }
            const auto texts = flxElapsedTexts(in, rows);
            // An empty result for a row leaves that cell as it is.
            for (int i = 0; i < rows; ++i)
                if (texts[size_t(i)])
                    setIfChanged(g, first + i, m_kinds.elapsed, *texts[size_t(i)]);
        },
    });
}

} // namespace talur
