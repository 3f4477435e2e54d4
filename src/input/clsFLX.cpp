// Grid editor: binding of the controls, the column lists and the settings.
#include "input/clsFLX.h"

#include "input/FlxFormat.h"
#include "input/FlxGuard.h"
#include "platform/core/QtColor.h"
#include "platform/core/RunError.h"
#include "platform/draw/PictureBox.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>

namespace talur {

clsFLX::clsFLX() = default;

// The cell watch's lambda holds `this`, so it is disconnected here; otherwise a later itemChanged
// on the table would call keepCellForm on a destroyed editor.
clsFLX::~clsFLX() {
    QObject::disconnect(m_cellWatch);
}

// Every private helper reaches the grid through here, so an unbound grid becomes the ObjectNotSet
// error that the surrounding guard reports.
GridControl& clsFLX::grid() const {
    if (!m_grid)
        throw runError(err::ObjectNotSet);
    return *m_grid;
}

// Millimetres to pixels from the grid's horizontal logical DPI, or 96 without a grid; e.g. 96 /
// 25.4 ≈ 3.78 pixels per millimetre.
double clsFLX::pixelsPerMm() const {
    return (m_grid ? m_grid->logicalDpiX() : 96) / 25.4;
}

// Binding a grid resets the editor around it, in this order: the column configuration is rebuilt
// for the grid's column count, one data row is left below the fixed rows, setELSB reapplies the
// existing width list, EDET returns to -1, the disabled palette is set and the cell watch is
// reconnected.
void clsFLX::setEFLX(GridControl* grid) {
    flxGuard("MSFlexGrid / FLX", {
        [&] {
            // The old watch is dropped before the pointer changes, so no watch on a previous
            // grid's table outlives the switch.
            QObject::disconnect(m_cellWatch);
            m_grid = grid;
        },
        [&] { m_cols.reset(this->grid().cols()); },
        [&] { this->grid().setRows(this->grid().fixedRows() + 1); },
        [&] { setELSB(m_cols.ELSB); },
        [&] { m_edet = -1; },
        [&] { greyWithoutRows(); },
        [&] {
            // Values also arrive from the record and from the clipboard, not only through the edit box.
            QTableWidget* table = this->grid().table();
            // Any change of a cell's item, however it came, passes through keepCellForm, which
            // returns at once while its own rewrite is running.
            m_cellWatch = QObject::connect(table, &QTableWidget::itemChanged, table, [this](QTableWidgetItem* item) {
                keepCellForm(item->row(), item->column());
            });
        },
    });
}

// A table without rows is a disabled grid in the fixed colour (whoever disabled it: the editor or the
// record's transfer); its one placeholder row is no row, so neither its current cell nor its lines show.
void clsFLX::greyWithoutRows() {
    // Only the Disabled colour group is changed, so these colours take effect only while the grid
    // is disabled; an enabled grid keeps its usual highlight and lines.
    QTableWidget* table = grid().table();
    QPalette pal = table->palette();
    const QColor grey = toQColor(grid().backColorFixed());
    pal.setColor(QPalette::Disabled, QPalette::Highlight, grey);
    pal.setColor(QPalette::Disabled, QPalette::Mid, grey); // the grid lines
    table->setPalette(pal);
}

// Nothing is rewritten for fixed rows or columns, for date, time and elapsed columns, which keep
// their text as given, or for empty cells; a cell is written only when flxCellText gives a
// different text.
void clsFLX::keepCellForm(int row, int col) {
    if (m_keepingForm || !m_grid || row < m_grid->fixedRows() || col < m_grid->fixedCols())
        return;
    const int type = m_cols.typeOf(col);
    if (type == flxtype::Date || type == flxtype::Time || type == flxtype::Elapsed)
        return;
    const QString text = m_grid->text(row, col);
    if (text.isEmpty())
        return;
    const QString shown = flxCellText(text, m_cols.formatOf(col));
    if (shown == text)
        return;
    // The flag stops the itemChanged fired by this setText from entering the method a second time.
    m_keepingForm = true;
    m_grid->setText(row, col, shown);
    m_keepingForm = false;
}

void clsFLX::setETXT(QLineEdit* txt) {
    flxGuard("MSFlexGrid / TXT", {
        [&] { m_txt = txt; },
        [&] {
            // The pointer was already stored in the first step, even when null; this step then
            // reports ObjectNotSet. While a box exists it starts framed, empty and hidden until
            // BEARBEITEN opens it.
            if (!txt)
                throw runError(err::ObjectNotSet);
            txt->setFrame(true);
            txt->clear();
            txt->hide();
        },
    });
}

void clsFLX::setECBO(QComboBox* cbo) {
    flxGuard("MSFlexGrid / CBO", {
        [&] { m_cbo = cbo; },
        [&] {
            if (!cbo)
                throw runError(err::ObjectNotSet);
            // Editable with NoInsert: typed text stays in the edit line, and commit reads it
            // through currentText without adding it to the item list.
            cbo->setEditable(true);
            cbo->setInsertPolicy(QComboBox::NoInsert);
            cbo->setEditText(QString());
            cbo->hide();
        },
    });
}

void clsFLX::setEPIC(PictureBox* pic) {
    flxGuard("MSFlexGrid / PIC", {
        [&] { m_pic = pic; },
        [&] {
            if (!pic)
                throw runError(err::ObjectNotSet);
            // Over the grid's fixed row, where the first cell begins.
            const QPoint origin = grid().cellAreaOrigin();
            // The picture is moved to the cell-area origin mapped into its parent, or kept in the
            // grid's own coordinates when it has no parent.
            pic->move(grid().mapTo(pic->parentWidget() ? pic->parentWidget() : &grid(), origin));
            pic->setScaleMillimetres();
        },
    });
}

// Creates and owns an empty companion only when none is set, so callers always get a reference;
// setting a companion later, even null, destroys the owned one.
clsFLX& clsFLX::EFLXK() {
    if (!m_companion) {
        m_ownCompanion = std::make_unique<clsFLX>();
        m_companion = m_ownCompanion.get();
    }
    return *m_companion;
}

void clsFLX::setEFLXK(clsFLX* companion) {
    flxGuard("MSFlexGrid / FLXK", {[&] {
                  // The pointer is replaced before the owned companion is released, so m_companion
                  // stops pointing at an owned companion before that one is destroyed.
                  m_companion = companion;
                  m_ownCompanion.reset();
              }});
}

// --- column lists ----------------------------------------------------------------------------------------

void clsFLX::setELSB(const FlxList& widthsMm) {
    // The order matters: applyWidths fixes the column count that headers, types and alignment then
    // loop over. Afterwards EBOH is back to true, EDETE to "mm", and the font settings go back to
    // empty defaults.
    flxGuard("MSFlexGrid / LSB", {
        [&] { m_cols.resetWidths(widthsMm); },
        [&] { applyWidths(); },
        [&] { applyHeaders(); },
        [&] { applyTypes(); },
        [&] { applyAlignment(); },
        [&] {
            m_eboh = true;
            m_edete = QStringLiteral("mm");
        },
        [&] { SCHRIFTEINSTELLUNGEN(QString(), 0, 0, 0, 0, 0); },
    });
}

void clsFLX::applyWidths() {
    GridControl& g = grid();
    const int n = m_cols.count();
    // Fixed columns are lowered before the count shrinks, so the fixed count never exceeds the
    // column count.
    if (g.fixedCols() > n)
        g.setFixedCols(n);
    g.setCols(n);
    const double dpi = g.logicalDpiX();
    for (int c = 0; c < n; ++c) {
        // Millimetres to twips (56.7 per mm, truncated), then twips to pixels at dpi / 1440; e.g.
        // 20 mm gives 1134 twips, and at 96 dpi 75.6, rounded to 76 pixels.
        const double twips = std::trunc(56.7 * FlxColumns::at(m_cols.ELSB, c).toDouble());
        g.setColWidth(c, int(std::lround(twips * dpi / 1440.0)));
        g.setFixedAlignment(c, Qt::AlignCenter);
    }
}

void clsFLX::applyHeaders() {
    GridControl& g = grid();
    // Headers go into row 0 only; a grid without any row is left alone.
    if (g.rows() < 1)
        return;
    for (int c = 0; c < g.cols(); ++c)
        g.setText(0, c, m_cols.header(c));
}

void clsFLX::applyTypes() {
    // scanTypes returns the column kinds and fills the index levels; the fixed column count it
    // yields is clamped to the grid's columns.
    m_kinds = m_cols.scanTypes(m_levels);
    grid().setFixedCols(std::min(m_kinds.fixedColumns, grid().cols()));
    // The start numbers go back to 0 here, so starts given by setELINDEXMIN before a later
    // setELSTYP no longer count in m_levels.
    m_levels.start = {0, 0, 0};
    renumber();
}

void clsFLX::applyAlignment() {
    GridControl& g = grid();
    for (int c = 0; c < g.cols(); ++c) {
        g.setFixedAlignment(c, Qt::AlignCenter);
        const Variant a = FlxColumns::at(m_cols.ELA, c);
        // ELA codes: 1 centres, 2 aligns right, anything else (empty or null included) aligns
        // left; the fixed row is always centred.
        const int v = a.isEmpty() || a.isNull() ? 0 : a.toInt16();
        g.setColAlignment(c, v == 1   ? Qt::AlignCenter
                             : v == 2 ? Qt::AlignRight | Qt::AlignVCenter
                                      : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void clsFLX::setELST1(const FlxList& v) {
    // Of the list setters only ELST1, ELSTYP and ELA reapply anything at once; the others only
    // store their list.
    flxGuard("MSFlexGrid / LST1", {[&] { m_cols.ELST1 = v; }, [&] { applyHeaders(); }});
}
void clsFLX::setELST2(const FlxList& v) {
    flxGuard("MSFlexGrid / LST2", {[&] { m_cols.ELST2 = v; }});
}
void clsFLX::setELSTTT(const FlxList& v) {
    flxGuard("MSFlexGrid / LSTTT", {[&] { m_cols.ELSTTT = v; }});
}
void clsFLX::setELSTYP(const FlxList& v) {
    flxGuard("LSTYP - FlexGrid", {[&] { m_cols.ELSTYP = v; }, [&] { applyTypes(); }});
}
void clsFLX::setELFORMAT(const FlxList& v) {
    flxGuard("MSFlexGrid / LFORMAT", {[&] { m_cols.ELFORMAT = v; }});
}
void clsFLX::setELA(const FlxList& v) {
    flxGuard("MSFlexGrid / LA ", {[&] { m_cols.ELA = v; }, [&] { applyAlignment(); }});
}
void clsFLX::setELMIN(const FlxList& v) {
    flxGuard("MSFlexGrid / LMIN", {[&] { m_cols.ELMIN = v; }});
}
void clsFLX::setELMAX(const FlxList& v) {
    flxGuard("MSFlexGrid / LMAX", {[&] { m_cols.ELMAX = v; }});
}
void clsFLX::setELSELEK(const FlxList& v) {
    flxGuard("MSFlexGrid / LSELEK", {[&] { m_cols.ELSELEK = v; }});
}

QStringList clsFLX::ELCBO(int INDEX) const {
    // An index outside the lists gives an empty list here, while the setter raises
    // SubscriptOutOfRange for the same index.
    return INDEX >= 0 && size_t(INDEX) < m_cols.ELCBO.size() ? m_cols.ELCBO[size_t(INDEX)] : QStringList();
}

void clsFLX::setELCBO(int INDEX, const QStringList& entries) {
    flxGuard("MSFlexGrid / LCBO", {[&] {
                  if (INDEX < 0 || size_t(INDEX) >= m_cols.ELCBO.size())
                      throw runError(err::SubscriptOutOfRange);
                  m_cols.ELCBO[size_t(INDEX)] = entries;
              }});
}

void clsFLX::setELINDEXMIN(const std::vector<int16_t>& v) {
    flxGuard("MSFlexGrid / LINDEXMIN", {
        [&] {
            m_indexMin = v;
            // The raw values are kept for the getter; the level starts come from them and the
            // index columns are renumbered in the next step.
            setFlxIndexStarts(m_levels, v);
        },
        [&] { renumber(); },
    });
}

void clsFLX::setELINDEXMAX(const std::vector<int16_t>& v) {
    // The row count used when the first step does not set it; e.g. one fixed row and ends giving
    // 10 data rows make 11 rows.
    int dataRows = 1;
    flxGuard("MSFlexGrid / ELINDEXMAX", {
        [&] {
            m_indexMax = v;
            dataRows = setFlxIndexEnds(m_levels, v);
        },
        [&] { grid().setRows(grid().fixedRows() + dataRows); },
        [&] { renumber(); },
    });
}

// --- settings ---------------------------------------------------------------------------------------------

void clsFLX::setEBOH(bool v) {
    flxGuard("MSFlexGrid / EBOH", {[&] { m_eboh = v; }});
}
void clsFLX::setEDET(int16_t v) {
    flxGuard("MSFlexGrid / EDET", {[&] { m_edet = v; }});
}
void clsFLX::setEDETE(const QString& v) {
    flxGuard("MSFlexGrid / EDETE", {[&] { m_edete = v; }});
}

QString clsFLX::EMATRIX(int16_t SPALTENR, int16_t ZEILENR) const {
    QString text;
    // Column comes first in the arguments but second in the grid's text(row, col).
    flxGuard("MSFlexGrid / EMATRIX", {[&] { text = grid().text(ZEILENR, SPALTENR); }});
    return text;
}

void clsFLX::setEMATRIX(int16_t SPALTENR, int16_t ZEILENR, const QString& text) {
    flxGuard("MSFlexGrid / EMATRIX", {[&] { grid().setText(ZEILENR, SPALTENR, text); }});
}

bool clsFLX::editing() const {
    // True while either editor is shown; beginEdit uses it to refuse opening a second one.
    return (m_txt && !m_txt->isHidden()) || (m_cbo && !m_cbo->isHidden());
}

} // namespace talur
