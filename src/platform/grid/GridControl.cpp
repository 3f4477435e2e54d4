/*
 * Builds a grid of cells on a QTableWidget whose own headers and scroll bars are hidden; fixed
 * rows and columns are ordinary cells styled apart, and the control's own two scroll bars choose
 * the top row and left column. The current cell (m_row, m_col) and the selection's other corner
 * (m_rowSel, m_colSel) are kept as indices and handed to the table's selection model by
 * showSelection() after each change. Fixed cells are given an item when they come into being so
 * they carry the fixed style; other cells get one on their first setText. Bad indices and sizes
 * throw a run error with InvalidPropertyValue. A change of size or of fixed counts clamps the
 * indices and the scroll position, then applies the scroll, the bar ranges and the selection, in
 * that order.
 */
#include "platform/grid/GridControl.h"

#include "platform/core/RunError.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace talur {

namespace {

// ColorRef holds red in the low byte, then green, then blue: 0x0000FF is red.
QColor toQColor(ColorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

ColorRef toColorRef(const QColor& c) {
    return ColorRef(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Every range check of the control throws through here.
[[noreturn]] void invalidValue() {
    throw runError(err::InvalidPropertyValue);
}

constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

GridControl::GridControl(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(2, 2, this)), m_vbar(new QScrollBar(Qt::Vertical, this)),
      m_hbar(new QScrollBar(Qt::Horizontal, this)) {
    // Colours start from the application palette: base for cells, button for fixed cells, text for
    // the foreground.
    const QPalette pal = QApplication::palette();
    m_backColor = toColorRef(pal.color(QPalette::Base));
    m_backColorFixed = toColorRef(pal.color(QPalette::Button));
    m_foreColor = toColorRef(pal.color(QPalette::Text));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 0, 0);
    layout->addWidget(m_vbar, 0, 1);
    layout->addWidget(m_hbar, 1, 0);

    // The table shows only cells; fixed cells are styled apart in their place.
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Cells are read-only in the table; text changes only through setText and setClip.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table's own bars are off; the two bars in the layout scroll it instead.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setAutoScroll(false);
    m_table->setTabKeyNavigation(false);
    // Rows are the font's line height plus 6 pixels, the same rule setCellFont applies.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Events of the table and of its viewport pass through this widget's event filter first.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    setFocusProxy(m_table);

    // Scrolling is ours: the table's own scroll position stays at the origin.
    for (QScrollBar* own : {m_table->verticalScrollBar(), m_table->horizontalScrollBar()})
        connect(own, &QScrollBar::valueChanged, own, [own](int v) {
            // Any scroll the table makes on its own is undone at once, so its viewport positions
            // stay those of an unscrolled table.
            if (v != 0)
                own->setValue(0);
        });
    // Bar value 0 is the first unfixed row: with 1 fixed row, value 3 puts row 4 on top.
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int v) { setTopRow(m_fixedRows + v); });
    connect(m_hbar, &QScrollBar::valueChanged, this, [this](int v) { setLeftCol(m_fixedCols + v); });

    // One alignment per column for the two columns the table starts with.
    m_colAlign.assign(2, kDefaultAlignment);
    m_fixedAlign.assign(2, kDefaultAlignment);
    setBackColor(m_backColor);
    setForeColor(m_foreColor);
    restyleAll();
    showSelection();
    updateScrollRanges();
}

GridControl::~GridControl() = default;

// --- size ---------------------------------------------------------------------------------------------

int GridControl::rows() const {
    return m_table->rowCount();
}
int GridControl::cols() const {
    return m_table->columnCount();
}

// Fewer rows than fixed rows throws.
void GridControl::setRows(int rows) {
    if (rows < m_fixedRows)
        invalidValue();
    const int old = m_table->rowCount();
    m_table->setRowCount(rows);
    // New rows get items in the fixed columns so those cells show the fixed style.
    for (int r = old; r < rows; ++r)
        for (int c = 0; c < m_fixedCols && c < cols(); ++c)
            itemFor(r, c);
    // With zero rows the current and selection rows become 0.
    m_row = std::min(m_row, std::max(0, rows - 1));
    m_rowSel = std::min(m_rowSel, std::max(0, rows - 1));
    // The std::max keeps clamp's upper bound at or above its lower one: 3 fixed rows in 3 rows
    // gives the range [3, 3].
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, rows - 1));
    applyScroll();
    updateScrollRanges();
    showSelection();
}

void GridControl::setCols(int cols) {
    if (cols < m_fixedCols)
        invalidValue();
    const int old = m_table->columnCount();
    m_table->setColumnCount(cols);
    // The alignment lists follow the column count; new columns get the default.
    m_colAlign.resize(cols, kDefaultAlignment);
    m_fixedAlign.resize(cols, kDefaultAlignment);
    for (int c = old; c < cols; ++c)
        for (int r = 0; r < m_fixedRows && r < rows(); ++r)
            itemFor(r, c);
    m_col = std::min(m_col, std::max(0, cols - 1));
    m_colSel = std::min(m_colSel, std::max(0, cols - 1));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, cols - 1));
    applyScroll();
    updateScrollRanges();
    showSelection();
}

void GridControl::setFixedRows(int fixedRows) {
    if (fixedRows < 0 || fixedRows > rows())
        invalidValue();
    // Example: 1 fixed row with row 1 on top, set to 2 fixed rows, puts row 2 on top.
    if (m_topRow == m_fixedRows) // not scrolled: stays so
        m_topRow = fixedRows;
    m_fixedRows = fixedRows;
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, rows() - 1));
    // Cells move between fixed and unfixed, so every item is restyled.
    restyleAll();
    applyScroll();
    updateScrollRanges();
    showSelection();
}

void GridControl::setFixedCols(int fixedCols) {
    if (fixedCols < 0 || fixedCols > cols())
        invalidValue();
    if (m_leftCol == m_fixedCols)
        m_leftCol = fixedCols;
    m_fixedCols = fixedCols;
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, cols() - 1));
    restyleAll();
    applyScroll();
    updateScrollRanges();
    showSelection();
}

// --- cells --------------------------------------------------------------------------------------------

void GridControl::checkCell(int row, int col) const {
    // Every row from 0 to rows() − 1 and column from 0 to cols() − 1 is accepted, fixed ones
    // included.
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        invalidValue();
}

QString GridControl::text(int row, int col) const {
    checkCell(row, col);
    const QTableWidgetItem* item = m_table->item(row, col);
    // A cell that was never set has no item and reads as empty.
    return item ? item->text() : QString();
}

void GridControl::setText(int row, int col, const QString& text) {
    checkCell(row, col);
    itemFor(row, col)->setText(text);
}

// The item is styled before it goes into the table, so it never shows without its style.
QTableWidgetItem* GridControl::itemFor(int row, int col) {
    QTableWidgetItem* item = m_table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        styleItem(item, row, col);
        m_table->setItem(row, col, item);
    }
    return item;
}

void GridControl::styleItem(QTableWidgetItem* item, int row, int col) const {
    // A cell is fixed when it lies in a fixed row or in a fixed column.
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    const size_t c = size_t(col);
    if (fixed) {
        item->setFlags(Qt::ItemIsEnabled);
        // A column beyond the alignment list falls back to the default.
        item->setTextAlignment(c < m_fixedAlign.size() ? m_fixedAlign[c] : kDefaultAlignment);
        item->setBackground(toQColor(m_backColorFixed));
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(c < m_colAlign.size() ? m_colAlign[c] : kDefaultAlignment);
        // An empty brush leaves unfixed cells on the table's Base palette colour.
        item->setBackground(QBrush());
    }
}

// Fixed cells without an item get one; unfixed cells without an item stay without and keep the
// palette look.
void GridControl::restyleAll() {
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            if (r < m_fixedRows || c < m_fixedCols)
                itemFor(r, c);
            if (QTableWidgetItem* item = m_table->item(r, c))
                styleItem(item, r, c);
        }
}

// --- current cell and selection -----------------------------------------------------------------------

void GridControl::setRow(int row) {
    checkCell(row, 0);
    // The selection collapses to the new row, and the signal comes only when the current row
    // really changed.
    const bool changed = row != m_row;
    m_row = m_rowSel = row;
    showSelection();
    if (changed)
        emit rowColChanged();
}

void GridControl::setCol(int col) {
    checkCell(0, col);
    const bool changed = col != m_col;
    m_col = m_colSel = col;
    showSelection();
    if (changed)
        emit rowColChanged();
}

void GridControl::setRowSel(int row) {
    checkCell(row, 0);
    // Only the selection's other corner moves; the current cell and the signal stay as they are.
    m_rowSel = row;
    showSelection();
}

void GridControl::setColSel(int col) {
    checkCell(0, col);
    m_colSel = col;
    showSelection();
}

void GridControl::showSelection() {
    QItemSelectionModel* model = m_table->selectionModel();
    // An empty grid has nothing to select.
    if (rows() == 0 || cols() == 0) {
        model->clearSelection();
        return;
    }
    // The selection is the rectangle between the current cell and the other corner: current (2,3)
    // and other (5,1) select rows 2 to 5, columns 1 to 3.
    const int r1 = std::clamp(std::min(m_row, m_rowSel), 0, rows() - 1);
    const int r2 = std::clamp(std::max(m_row, m_rowSel), 0, rows() - 1);
    const int c1 = std::clamp(std::min(m_col, m_colSel), 0, cols() - 1);
    const int c2 = std::clamp(std::max(m_col, m_colSel), 0, cols() - 1);
    QAbstractItemModel* data = m_table->model();
    model->select(QItemSelection(data->index(r1, c1), data->index(r2, c2)),
                  QItemSelectionModel::ClearAndSelect);
    const int r = std::clamp(m_row, 0, rows() - 1);
    const int c = std::clamp(m_col, 0, cols() - 1);
    // NoUpdate moves the current index without touching the selection just made.
    model->setCurrentIndex(data->index(r, c), QItemSelectionModel::NoUpdate);
}

void GridControl::moveCurrent(int row, int col, bool extend) {
    // When all rows or all columns are fixed there is no cell to move to.
    if (rows() <= m_fixedRows || cols() <= m_fixedCols)
        return;
    // Moves land on unfixed cells only.
    row = std::clamp(row, m_fixedRows, rows() - 1);
    col = std::clamp(col, m_fixedCols, cols() - 1);
    // Extending moves only the other corner and emits nothing; a plain move collapses the
    // selection onto the new cell.
    const bool changed = !extend && (row != m_row || col != m_col);
    if (extend) {
        m_rowSel = row;
        m_colSel = col;
    } else {
        m_row = m_rowSel = row;
        m_col = m_colSel = col;
    }
    bringIntoView(row, col);
    showSelection();
    if (changed)
        emit rowColChanged();
}

void GridControl::showCurrent() {
    if (rows() <= m_fixedRows || cols() <= m_fixedCols)
        return;
    // A current cell in the fixed area is brought into view as the first unfixed row or column.
    bringIntoView(std::max(m_row, m_fixedRows), std::max(m_col, m_fixedCols));
}

void GridControl::showCell(int row, int col) {
    checkCell(row, col);
    bringIntoView(std::max(row, m_fixedRows), std::max(col, m_fixedCols));
}

bool GridControl::colVisible(int col) const {
    checkCell(0, col);
    // Fixed columns always count as visible; others only from the left column on and when not
    // hidden.
    return col < m_fixedCols || (col >= m_leftCol && !m_table->isColumnHidden(col));
}

// --- geometry -----------------------------------------------------------------------------------------

int GridControl::cellLeft() const {
    // Viewport coordinates are mapped into this widget's, so the result includes where the table
    // sits in the layout.
    return m_table->viewport()->mapTo(this, QPoint(m_table->columnViewportPosition(m_col), 0)).x();
}

int GridControl::cellTop() const {
    return m_table->viewport()->mapTo(this, QPoint(0, m_table->rowViewportPosition(m_row))).y();
}

int GridControl::cellWidth() const {
    return m_table->columnWidth(m_col);
}
int GridControl::cellHeight() const {
    return m_table->rowHeight(m_row);
}

QRect GridControl::cellRect(int row, int col) const {
    checkCell(row, col);
    if (m_table->isRowHidden(row) || m_table->isColumnHidden(col))
        return {};
    const QPoint p = m_table->viewport()->mapTo(
        this, QPoint(m_table->columnViewportPosition(col), m_table->rowViewportPosition(row)));
    return {p, QSize(m_table->columnWidth(col), m_table->rowHeight(row))};
}

QPoint GridControl::cellAreaOrigin() const {
    return m_table->viewport()->mapTo(this, QPoint(0, 0));
}

int GridControl::cellAreaWidth() const {
    return m_table->viewport()->width();
}

int GridControl::rowAt(int y) const {
    // The table's rowAt gives -1 for a point below the last row.
    return m_table->rowAt(m_table->viewport()->mapFrom(this, QPoint(0, y)).y());
}

int GridControl::colAt(int x) const {
    return m_table->columnAt(m_table->viewport()->mapFrom(this, QPoint(x, 0)).x());
}

int GridControl::colWidth(int col) const {
    checkCell(0, col);
    return m_table->horizontalHeader()->sectionSize(col);
}

void GridControl::setColWidth(int col, int width) {
    checkCell(0, col);
    // A negative width becomes 0.
    m_table->setColumnWidth(col, std::max(0, width));
    updateScrollRanges();
}

int GridControl::rowHeight(int row) const {
    checkCell(row, 0);
    return m_table->verticalHeader()->sectionSize(row);
}

void GridControl::setRowHeight(int row, int height) {
    checkCell(row, 0);
    m_table->setRowHeight(row, std::max(0, height));
    updateScrollRanges();
}

Qt::Alignment GridControl::colAlignment(int col) const {
    checkCell(0, col);
    // checkCell has bounded col by cols(), and the list is kept that long.
    return m_colAlign[size_t(col)];
}

void GridControl::setColAlignment(int col, Qt::Alignment alignment) {
    checkCell(0, col);
    m_colAlign[size_t(col)] = alignment;
    // Only existing items in unfixed rows are restyled; cells of fixed rows keep the fixed
    // alignment.
    for (int r = m_fixedRows; r < rows(); ++r)
        if (QTableWidgetItem* item = m_table->item(r, col))
            styleItem(item, r, col);
}

Qt::Alignment GridControl::fixedAlignment(int col) const {
    checkCell(0, col);
    return m_fixedAlign[size_t(col)];
}

void GridControl::setFixedAlignment(int col, Qt::Alignment alignment) {
    checkCell(0, col);
    m_fixedAlign[size_t(col)] = alignment;
    // The cells of fixed rows, or every cell of a fixed column, take the fixed alignment and get
    // an item if they lack one.
    for (int r = 0; r < rows(); ++r)
        if (r < m_fixedRows || col < m_fixedCols)
            styleItem(itemFor(r, col), r, col);
}

// --- clip text, rows ----------------------------------------------------------------------------------

QString GridControl::clip() const {
    if (rows() == 0 || cols() == 0)
        return {};
    QStringList lines;
    // Rows of the selection join with line feeds, cells with tabs: a 2×2 selection holding a, b /
    // c, d gives "a\tb\nc\td".
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        QStringList cells;
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
            cells << text(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void GridControl::setClip(const QString& text) {
    if (rows() == 0 || cols() == 0)
        return;
    QString normal = text;
    // CR LF and a lone CR both become LF; one trailing line break is dropped so it does not make
    // an empty last row.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    const QStringList lines = normal.split(QLatin1Char('\n'));
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    // Pasting starts at the selection's top-left corner and stops at its edges; extra lines or
    // cells are dropped, and short ones leave the remaining cells as they were.
    for (int i = 0; i < lines.size() && r1 + i <= r2; ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && c1 + j <= c2; ++j)
            setText(r1 + i, c1 + j, cells[j]);
    }
}

void GridControl::addItem(const QString& item, int row) {
    // -1 appends after the last row.
    if (row == -1)
        row = rows();
    if (row < 0 || row > rows())
        invalidValue();
    m_table->insertRow(row);
    // Tab-separated cells fill the new row from column 0; cells beyond the column count are
    // ignored and empty ones set no text.
    const QStringList cells = item.split(QLatin1Char('\t'));
    for (int c = 0; c < cols(); ++c) {
        if (c < m_fixedCols || row < m_fixedRows)
            itemFor(row, c);
        if (c < cells.size() && !cells[c].isEmpty())
            setText(row, c, cells[c]);
    }
    // Inserting among the fixed rows pushes a row across the fixed boundary, so every cell is
    // restyled.
    if (row < m_fixedRows)
        restyleAll();
    applyScroll();
    updateScrollRanges();
    showSelection();
}

void GridControl::removeItem(int row) {
    checkCell(row, 0);
    // At least one unfixed row must remain; removing a fixed row is not limited by this.
    if (row >= m_fixedRows && rows() - m_fixedRows <= 1)
        throw RunError(err::InvalidCall,
                       QStringLiteral("Die letzte nicht fixierte Zeile kann nicht entfernt werden"));
    m_table->removeRow(row);
    // Indices and the top row are clamped as setRows does.
    const int last = std::max(0, rows() - 1);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, last));
    if (row < m_fixedRows)
        restyleAll();
    applyScroll();
    updateScrollRanges();
    showSelection();
}

// --- state and colours --------------------------------------------------------------------------------

bool GridControl::enabled() const {
    // Reports the widget's own disabled flag, not one inherited from a disabled parent.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void GridControl::setBackColor(ColorRef color) {
    m_backColor = color;
    QPalette pal = m_table->palette();
    // All three groups are set so the colour holds when the table is inactive or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, toQColor(color));
    m_table->setPalette(pal);
}

void GridControl::setBackColorFixed(ColorRef color) {
    m_backColorFixed = color;
    restyleAll();
}

void GridControl::setForeColor(ColorRef color) {
    m_foreColor = color;
    QPalette pal = m_table->palette();
    // Disabled text keeps the palette's own colour.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Text, toQColor(color));
    m_table->setPalette(pal);
}

ColorRef GridControl::windowBackground() {
    return toColorRef(QApplication::palette().color(QPalette::Base));
}

void GridControl::setMousePointer(MousePointer pointer) {
    m_pointer = pointer;
    // Any other pointer falls back to the inherited cursor.
    if (pointer == MousePointer::Hourglass)
        setCursor(Qt::WaitCursor);
    else if (pointer == MousePointer::Cross)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void GridControl::setCellFont(const QFont& font) {
    setFont(font);
    m_table->setFont(font);
    // Example: a font 16 pixels high gives rows 22 pixels high; every existing row is reset,
    // including ones sized by setRowHeight.
    const int height = QFontMetrics(font).height() + 6;
    m_table->verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rows(); ++r)
        m_table->setRowHeight(r, height);
    updateScrollRanges();
}

int GridControl::defaultRowHeight() const {
    return m_table->verticalHeader()->defaultSectionSize();
}

} // namespace talur
