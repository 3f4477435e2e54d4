// The grid control's scrolling: rows and columns before the first one in view are hidden, the fixed ones
// stay; the scroll bars are our own.
#include "platform/grid/GridControl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace talur {

void GridControl::bringIntoView(int row, int col) {
    if (row < m_topRow)
        setTopRow(row);
    else if (m_table->rowViewportPosition(row) + m_table->rowHeight(row) > m_table->viewport()->height())
        setTopRow(std::max(m_topRow, firstInView(row, true)));
    if (col < m_leftCol)
        setLeftCol(col);
    else if (m_table->columnViewportPosition(col) + m_table->columnWidth(col) > m_table->viewport()->width())
        setLeftCol(std::max(m_leftCol, firstInView(col, false)));
}

// The first scrollable row (column) that lets `last` end within the view: one jump instead of a step at a
// time, which made a jump to the end of a long table slow.
int GridControl::firstInView(int last, bool isRow) const {
    const QHeaderView* header = isRow ? m_table->verticalHeader() : m_table->horizontalHeader();
    const int fixed = isRow ? m_fixedRows : m_fixedCols;
    auto size = [&](int i) {
        return header->isSectionHidden(i) ? header->defaultSectionSize() : header->sectionSize(i);
    };
    int room = isRow ? m_table->viewport()->height() : m_table->viewport()->width();
    for (int i = 0; i < fixed; ++i)
        room -= size(i);
    int first = last;
    room -= size(last);
    while (first - 1 >= fixed && room - size(first - 1) >= 0) {
        room -= size(first - 1);
        --first;
    }
    return first;
}

void GridControl::setTopRow(int row) {
    row = std::clamp(row, m_fixedRows, std::max(m_fixedRows, rows() - 1));
    if (row == m_topRow)
        return;
    m_topRow = row;
    applyScroll();
    updateScrollRanges();
    emit scrolled();
}

void GridControl::setLeftCol(int col) {
    col = std::clamp(col, m_fixedCols, std::max(m_fixedCols, cols() - 1));
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    applyScroll();
    updateScrollRanges();
    emit scrolled();
}

void GridControl::applyScroll() {
    // From the first row on: a row that was scrolled out and then became fixed must show again.
    for (int r = 0; r < rows(); ++r) {
        const bool hide = r >= m_fixedRows && r < m_topRow;
        if (m_table->isRowHidden(r) != hide)
            m_table->setRowHidden(r, hide);
    }
    for (int c = 0; c < cols(); ++c) {
        const bool hide = c >= m_fixedCols && c < m_leftCol;
        if (m_table->isColumnHidden(c) != hide)
            m_table->setColumnHidden(c, hide);
    }
}

void GridControl::updateScrollRanges() {
    const QHeaderView* vh = m_table->verticalHeader();
    const QHeaderView* hh = m_table->horizontalHeader();
    // How many trailing rows (columns) fit beside the fixed ones: scrolling further shows nothing new.
    int room = m_table->viewport()->height();
    for (int r = 0; r < m_fixedRows && r < rows(); ++r)
        room -= m_table->rowHeight(r);
    int fitRows = 0;
    for (int r = rows() - 1; r >= m_fixedRows; --r) {
        room -= m_table->isRowHidden(r) ? vh->defaultSectionSize() : m_table->rowHeight(r);
        if (room < 0)
            break;
        ++fitRows;
    }
    room = m_table->viewport()->width();
    for (int c = 0; c < m_fixedCols && c < cols(); ++c)
        room -= m_table->columnWidth(c);
    int fitCols = 0;
    for (int c = cols() - 1; c >= m_fixedCols; --c) {
        room -= m_table->isColumnHidden(c) ? hh->defaultSectionSize() : m_table->columnWidth(c);
        if (room < 0)
            break;
        ++fitCols;
    }
    const int maxV = std::max(0, rows() - m_fixedRows - fitRows);
    const int maxH = std::max(0, cols() - m_fixedCols - fitCols);
    const QSignalBlocker blockV(m_vbar);
    const QSignalBlocker blockH(m_hbar);
    m_vbar->setRange(0, std::max(maxV, m_topRow - m_fixedRows));
    m_vbar->setPageStep(std::max(1, fitRows));
    m_vbar->setValue(m_topRow - m_fixedRows);
    m_vbar->setVisible(m_vbar->maximum() > 0);
    m_hbar->setRange(0, std::max(maxH, m_leftCol - m_fixedCols));
    m_hbar->setPageStep(std::max(1, fitCols));
    m_hbar->setValue(m_leftCol - m_fixedCols);
    m_hbar->setVisible(m_hbar->maximum() > 0);
}

void GridControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateScrollRanges();
}

} // namespace talur
