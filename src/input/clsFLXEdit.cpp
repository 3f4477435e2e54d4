// Grid editor: editing a cell, the value check on commit, copy, paste and the fill handle.
#include "input/FlxFormat.h"
#include "input/FlxGuard.h"
#include "input/FlxPaste.h"
#include "input/FlxValueCheck.h"
#include "input/clsFLX.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "platform/grid/GridControl.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

namespace talur {

void clsFLX::BEARBEITEN(int16_t BOB, float X) {
    flxGuard("MSFlexGrid / Bearbeiten", {[&] {
                  // Codes as in the header: Enter may append a row, -1 copies the selection, -2
                  // sets the pointer for the fill handle, anything else goes to beginEdit.
                  if (BOB == 13) {
                      appendRowOnEnter();
                  } else if (BOB == -1) {
                      QClipboard* clipboard = QGuiApplication::clipboard();
                      // The clipboard is cleared before the grid's clip text is put on it.
                      clipboard->clear();
                      clipboard->setText(grid().clip());
                  } else if (BOB == -2) {
                      // The fill handle: the right 15 % of the current cell.
                      const double left = grid().cellLeft(), width = grid().cellWidth();
                      // Both bounds are strict; e.g. a cell at 100 with width 80 shows the cross
                      // only for X between 168 and 180.
                      const bool handle = X > left + 0.85 * width && X < left + width;
                      grid().setMousePointer(handle ? GridControl::MousePointer::Cross
                                                    : GridControl::MousePointer::Default);
                  } else {
                      beginEdit(BOB);
                  }
              }});
}

void clsFLX::appendRowOnEnter() {
    GridControl& g = grid();
    // A row is added only with EBOH set and the current cell in the last column of the last row;
    // any other Enter does nothing here.
    if (!m_eboh || g.row() != g.rows() - 1 || g.col() != g.cols() - 1)
        return;
    g.setRows(g.rows() + 1);
    g.setRow(g.rows() - 1);
    g.setCol(g.fixedCols());
    g.showCurrent();
    // The companion gets the same new row and current cell, and both grids renumber their index
    // columns.
    if (m_companion && m_companion->m_grid) {
        GridControl& k = *m_companion->m_grid;
        k.setRows(k.rows() + 1);
        k.setRow(k.rows() - 1);
        k.setCol(k.fixedCols());
        k.showCurrent();
        m_companion->renumber();
    }
    renumber();
}

void clsFLX::beginEdit(int16_t BOB) {
    // BOB 0 (double click) opens the cell's text selected; a typed character above 32 starts
    // editing, anything else is ignored.
    if (editing() || !(BOB == 0 || BOB > 32))
        return; // space and control characters start nothing
    GridControl& g = grid();
    const int type = m_cols.typeOf(g.col());
    const QString cell = g.currentText();
    // Types below Choice get the edit box, Choice gets the combo; a column of any other type, or
    // one whose editor is not bound, opens nothing.
    const bool box = m_txt && type < flxtype::Choice;
    if (!box && !(m_cbo && type == flxtype::Choice))
        return;
    // The cell is recorded so commit writes to it even if the current cell moves while the editor
    // is open.
    m_eznr = int16_t(g.row());
    m_esnr = int16_t(g.col());
    if (box) {
        placeOverCell(m_txt, true);
        m_txt->setFont(g.font());
        m_txt->setAlignment((isNumeric(cell) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (BOB == 0) {
            m_txt->setText(cell);
            m_txt->selectAll();
        } else {
            // In the box the typed character replaces the cell's text; in the combo it is appended
            // to the text.
            m_txt->setText(QString(QChar(BOB)));
            m_txt->setCursorPosition(1);
        }
        m_txt->show();
        if (m_txt->parentWidget())
            m_txt->raise();
        m_txt->setFocus(Qt::OtherFocusReason);
    } else {
        m_cbo->clear();
        m_cbo->addItems(ELCBO(g.col()));
        placeOverCell(m_cbo, false);
        m_cbo->setFont(g.font());
        if (BOB == 0) {
            m_cbo->setEditText(cell);
            m_cbo->lineEdit()->selectAll();
        } else {
            m_cbo->setEditText(cell + QChar(BOB));
            m_cbo->lineEdit()->end(false);
        }
        m_cbo->show();
        if (m_cbo->parentWidget())
            m_cbo->raise();
        m_cbo->setFocus(Qt::OtherFocusReason);
    }
}

void clsFLX::placeOverCell(QWidget* editor, bool withHeight) const {
    GridControl& g = grid();
    g.showCell(m_eznr, m_esnr);
    const QRect cell = g.cellRect(m_eznr, m_esnr);
    QWidget* parent = editor->parentWidget();
    QPoint at;
    // Three cases: an editor without parent is placed in screen coordinates, one inside the grid
    // or an ancestor through mapTo, any other through screen coordinates.
    if (!parent)
        at = g.mapToGlobal(cell.topLeft());
    else if (parent == &g || parent->isAncestorOf(&g))
        at = g.mapTo(parent, cell.topLeft());
    else
        at = parent->mapFromGlobal(g.mapToGlobal(cell.topLeft()));
    // Only the box takes the cell's height; the combo keeps its own.
    editor->setGeometry(at.x(), at.y(), cell.width(), withHeight ? cell.height() : editor->height());
}

void clsFLX::EINFUEGEN(int16_t BOE) {
    flxGuard("MSFlexGrid / Einfügen", {[&] {
                  if (BOE == -1)
                      paste();
                  else if (BOE == -2)
                      fill();
                  else if (BOE == 13 || BOE == 0)
                      commit();
              }});
}

// Returns false after showing the message when the check fails, and then leaves text unchanged;
// the check itself works on a copy.
bool clsFLX::checkAndFormat(QString& text, int col) const {
    const int type = m_cols.typeOf(col);
    float min = 0, max = 0;
    if (const auto limits = m_cols.limits(col)) {
        min = limits->first;
        max = limits->second;
    }
    // The range check runs only when min < max; date and time columns are always checked, index
    // columns as whole numbers and only with limits.
    bool run = min < max, whole = false, date = false;
    QString part = QStringLiteral("Spalte ");
    if (type >= flxtype::Index1 && type <= flxtype::Index3) {
        whole = true;
        // The message title starts with this word and ends with the column's header, e.g.
        // "Indexspalte " plus the header.
        part = QStringLiteral("Indexspalte ");
    } else if (type == flxtype::Date) {
        run = date = true;
        part = QStringLiteral("Datumsspalte ");
    } else if (type == flxtype::Time) {
        run = date = true;
        part = QStringLiteral("Uhrzeitspalte ");
    }
    if (run) {
        QString checked = text;
        if (const auto message = flxValueMessage(checked, min, max, whole, date)) {
            dialogs().message(*message, MsgButtons::Ok, MsgIcon::Exclamation,
                              flxCheckTitle(part, m_cols.header(col)));
            return false;
        }
        text = checked;
    }
    const QString format = m_cols.formatOf(col);
    // The format is applied even when no check ran, but never to empty text.
    if (!format.isEmpty() && !text.isEmpty())
        text = applyFlxFormat(text, format);
    return true;
}

void clsFLX::commit() {
    // Scrolling back to the rejected cell can trigger a commit from inside this one; the flag
    // turns that away.
    if (m_committing)
        return; // the grid scrolled back to the rejected cell
    GridControl& g = grid();
    m_committing = true;
    // Reset clears the flag on every exit, the early returns and exceptions included.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_committing};
    // The open editor must match the column's type; the type check decides which editor's text is
    // written.
    if (m_txt && !m_txt->isHidden() && m_cols.typeOf(m_esnr) < flxtype::Choice) {
        QString text = m_txt->text();
        // Empty text skips the check and empties the cell.
        if (!text.isEmpty() && !checkAndFormat(text, m_esnr)) {
            // The box stays open with the rejected text, over its own cell even when the grid scrolled.
            placeOverCell(m_txt, true);
            return;
        }
        g.setText(m_eznr, m_esnr, text);
        closeEditors();
    } else if (m_cbo && !m_cbo->isHidden() && m_cols.typeOf(m_esnr) == flxtype::Choice) {
        QString text = m_cbo->currentText();
        if (!text.isEmpty() && !checkAndFormat(text, m_esnr)) {
            placeOverCell(m_cbo, false);
            return;
        }
        g.setText(m_eznr, m_esnr, text);
        closeEditors();
    }
}

void clsFLX::closeEditors() {
    if (m_txt && !m_txt->isHidden()) {
        // Text is cleared before hiding so the next opening starts empty; focus returns to the
        // grid so its keys arrive again.
        m_txt->clear();
        m_txt->hide();
    }
    if (m_cbo && !m_cbo->isHidden()) {
        m_cbo->setEditText(QString());
        m_cbo->hide();
    }
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
}

void clsFLX::ABBRECHEN() {
    flxGuard("MSFlexGrid / Abbrechen", {[&] {
                  // The cell was never written while the box was open: closing it is all there is to undo.
                  if (editing())
                      closeEditors();
              }});
}

void clsFLX::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    GridControl& g = grid();
    const FlxPasteBlock block = parseFlxPaste(text);
    // The anchor is the top-left of the selection whichever way it was dragged.
    const int anchorRow = std::min(g.row(), g.rowSel());
    const int anchorCol = std::min(g.col(), g.colSel());
    const FlxPastePlan plan = planFlxPaste(block, anchorRow, anchorCol, g.rows(), g.cols());
    // A block wider than the room to the right is refused whole; nothing is written.
    if (plan.tooWide) {
        dialogs().message(QStringLiteral("Der Block in der Zwischenablage hat %1 Spalten, ab der gewählten "
                                         "Zelle ist nur Platz für %2!")
                                  .arg(block.width())
                                  .arg(plan.roomColumns) +
                              kLineBreak + QStringLiteral("Es wurde nichts eingefügt."),
                          MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("MSFlexGrid / Einfügen"));
        return;
    }
    // A table without rows gets its row back before the values arrive, or they would not be stored.
    if (!g.enabled())
        setGridWithoutRows(false);
    // Missing rows are added after the grid is enabled again, so the block's rows exist before
    // setClip writes them.
    if (plan.missingRows > 0)
        growRows(plan.missingRows);
    g.setRow(plan.top);
    g.setCol(plan.left);
    g.setRowSel(plan.bottom);
    g.setColSel(plan.right);
    // The selection is set to cover the block so setClip places every cell.
    g.setClip(pastedAsTyped(block, plan.left));
}

// A pasted number is rounded by its column's format as a typed one is, so both show the same.
QString clsFLX::pastedAsTyped(const FlxPasteBlock& block, int left) const {
    QStringList lines;
    lines.reserve(block.height());
    for (const QStringList& row : block.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (qsizetype j = 0; j < row.size(); ++j) {
            const int col = left + int(j);
            const int type = m_cols.typeOf(col);
            // Date, time and elapsed cells are passed as copied; the others get their column's
            // format, then rows are joined with tabs and newlines for setClip.
            const bool dated = type == flxtype::Date || type == flxtype::Time || type == flxtype::Elapsed;
            cells << (dated ? row[j] : applyFlxFormat(row[j], m_cols.formatOf(col)));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void clsFLX::fill() {
    GridControl& g = grid();
    // Only a pointer set to the cross by a mouse-down on the handle fills; any other mouse-up does
    // nothing.
    if (g.mousePointer() != GridControl::MousePointer::Cross)
        return;
    const QString value = g.currentText();
    // The loops run from the current cell to rowSel and colSel, so a selection reaching above or
    // left of the current cell fills nothing on that side.
    for (int r = g.row(); r <= g.rowSel(); ++r)
        for (int c = g.col(); c <= g.colSel(); ++c)
            g.setText(r, c, value);
    // The pointer goes back so the next mouse-up does not fill again.
    g.setMousePointer(GridControl::MousePointer::Default);
}

} // namespace talur
