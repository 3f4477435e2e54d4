// The grid control's keyboard and mouse handling: navigation and selection are the grid's own, everything
// else is handed on as signals for the owner's editor.
#include "platform/grid/GridControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace talur {

// Key presses on the table go to handleKey, and every event on its viewport goes to handleMouse. A
// true result consumes the event, so the table's own navigation, selection and wheel scrolling
// never run for it.
bool GridControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    if (watched == m_table->viewport()) {
        // The layout sizes the table after this widget's own resize: the scroll ranges follow the viewport.
        if (event->type() == QEvent::Resize)
            updateScrollRanges();
        // Resize and paint events also reach handleMouse, which returns false for them, so the
        // viewport still handles them itself.
        return handleMouse(event);
    }
    return QWidget::eventFilter(watched, event);
}

// Every key except Tab and Backtab returns true. Navigation keys move the current cell, or with
// Shift the selection end. Other keys only produce signals for the owner's editor.
bool GridControl::handleKey(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false; // focus moves on to the next control
    emit keyDown(key, event->modifiers());
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // The page step is the count of trailing rows that fit in view, as set by updateScrollRanges.
    // Taking at least 1 makes Page Up and Page Down always move.
    const int page = std::max(1, m_vbar->pageStep());
    // With Shift the move starts from the selection end, so the current cell stays as the anchor.
    // For example, with current row 3 and selection end at row 5, Shift+Down targets row 6.
    const int r = extend ? m_rowSel : m_row;
    const int c = extend ? m_colSel : m_col;
    switch (key) {
    case Qt::Key_Up:
        moveCurrent(r - 1, c, extend);
        return true;
    case Qt::Key_Down:
        moveCurrent(r + 1, c, extend);
        return true;
    case Qt::Key_Left:
        moveCurrent(r, c - 1, extend);
        return true;
    case Qt::Key_Right:
        moveCurrent(r, c + 1, extend);
        return true;
    case Qt::Key_PageUp:
        moveCurrent(r - page, c, extend);
        return true;
    case Qt::Key_PageDown:
        moveCurrent(r + page, c, extend);
        return true;
    case Qt::Key_Home:
        // Home targets the first column after the fixed ones; End targets the last column.
        moveCurrent(r, m_fixedCols, extend);
        return true;
    case Qt::Key_End:
        moveCurrent(r, cols() - 1, extend);
        return true;
    default:
        break;
    }
    int code = 0;
    // Ctrl with a letter gives codes 1 to 26: Ctrl+C is 'C' - 'A' + 1 = 3, and Ctrl+V is 22.
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        code = key - Qt::Key_A + 1;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        code = 13;
    else if (key == Qt::Key_Backspace)
        code = 8;
    else if (key == Qt::Key_Escape)
        code = 27;
    else if (!event->text().isEmpty() && event->text().at(0).isPrint())
        code = event->text().at(0).unicode();
    // Keys that give no code, such as F-keys, emit nothing but are still consumed.
    if (code != 0)
        emit keyPressed(code);
    return true;
}

// Positions are mapped from viewport coordinates to this widget's, the same frame as cellRect,
// before they are emitted.
bool GridControl::handleMouse(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_afterDoubleClick = false; // a double click arrives after the press of its second click
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = m_table->viewport()->mapTo(this, e->position().toPoint());
        if (e->button() == Qt::LeftButton) {
            // rowAt and columnAt give -1 outside any cell. Only a press on a data cell moves the
            // current cell and starts a drag; presses elsewhere only emit mouseDown.
            const int r = m_table->rowAt(e->position().toPoint().y());
            const int c = m_table->columnAt(e->position().toPoint().x());
            if (r >= m_fixedRows && c >= m_fixedCols) {
                moveCurrent(r, c, e->modifiers() & Qt::ShiftModifier);
                m_dragging = true;
            }
        }
        // The press is consumed, so the table would not take focus by itself.
        m_table->setFocus(Qt::MouseFocusReason);
        emit mouseDown(e->button(), e->modifiers(), p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_dragging && (e->buttons() & Qt::LeftButton)) {
            const int r = m_table->rowAt(e->position().toPoint().y());
            const int c = m_table->columnAt(e->position().toPoint().x());
            // A drag extends the selection to any cell under the pointer. Outside the cells it
            // leaves the selection where it is.
            if (r >= 0 && c >= 0)
                moveCurrent(r, c, true);
        }
        const QPoint p = m_table->viewport()->mapTo(this, e->position().toPoint());
        emit mouseMoved(e->buttons(), e->modifiers(), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        m_dragging = false;
        const QPoint p = m_table->viewport()->mapTo(this, e->position().toPoint());
        emit mouseUp(e->button(), e->modifiers(), p.x(), p.y());
        // The release that ends a double click is no click: a click commits what the double click opened.
        if (!std::exchange(m_afterDoubleClick, false))
            emit clicked();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        m_afterDoubleClick = true;
        emit doubleClicked();
        return true;
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        // angleDelta counts eighths of a degree, 120 per notch, and 120 / 40 = 3. Turning the
        // wheel away from the user gives a positive delta, which lowers the top row; setTopRow
        // clamps the result.
        const int steps = e->angleDelta().y() / 40; // three rows per notch
        setTopRow(m_topRow - steps);
        return true;
    }
    default:
        return false;
    }
}

} // namespace talur
