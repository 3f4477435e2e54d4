/*
 * Test support for the grid editor. LocaleScope sets Qt's default locale and the regional decimal
 * separator, and resets both to the C locale and a comma when it ends. FlxWindow declares its
 * locale first, so the grid and editor are built under the chosen settings and the locale is
 * restored only after everything else is destroyed. The constructor binds the grid, edit box,
 * combo and picture to the editor before creating the event forwarding. The input helpers turn
 * cell coordinates into viewport points and send real mouse and key events to the table.
 */
#include "input/FlxFixture.h"

#include "platform/core/Variant.h"

#include <QTableWidget>
#include <QTest>

namespace talur::test {

LocaleScope::LocaleScope(const QString& language) {
    const bool english = language == QLatin1String("en");
    // Any language other than "en" gives German.
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::German, QLocale::Germany));
    regionalSettings().decimalSeparator = english ? QLatin1Char('.') : QLatin1Char(',');
}

LocaleScope::~LocaleScope() {
    QLocale::setDefault(QLocale::c());
    regionalSettings().decimalSeparator = QLatin1Char(',');
}

FlxWindow::FlxWindow(const QString& language) : locale(language) {
    window.resize(640, 420);
    grid = new GridControl(&window);
    grid->setGeometry(20, 30, 420, 300);
    txt = new QLineEdit(&window);
    cbo = new QComboBox(&window);
    pic = new PictureBox(&window);
    flx.setEFLX(grid);
    flx.setETXT(txt);
    flx.setECBO(cbo);
    flx.setEPIC(pic);
    // The event forwarding is created only after all four widgets are bound to the editor.
    events = std::make_unique<FlxEvents>(flx);
    window.show();
    // Lets the show and layout events run before a test measures or clicks cells.
    QApplication::processEvents();
}

FlxWindow::~FlxWindow() = default;

void FlxWindow::configureFormGrid() {
    // The same settings the demo gives the input form's grid; BESCHRIFTEN comes after them.
    flx.setELSB({15, 25});
    flx.setELST1({"Nr.", "{g,1}s{t,1}v"});
    flx.setELST2({"", "[MN/m²]"});
    flx.setELSTTT({"", ""});
    flx.setELSTYP({1, 0});
    flx.setELFORMAT({"#0", "#0.00"});
    flx.setELA({1, 2});
    flx.SCHRIFTEINSTELLUNGEN("", 11, 0, 0, 0, 0);
    flx.BESCHRIFTEN();
}

QPoint FlxWindow::cellPoint(int row, int col, double fraction) const {
    QTableWidget* t = grid->table();
    // x lies at the given fraction of the column width, y at the middle of the row. For example,
    // fraction 0.9 on a 100-pixel column is 90 pixels in from its left edge.
    return {t->columnViewportPosition(col) + int(t->columnWidth(col) * fraction),
            t->rowViewportPosition(row) + t->rowHeight(row) / 2};
}

void FlxWindow::click(int row, int col) {
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, cellPoint(row, col));
}

void FlxWindow::doubleClick(int row, int col) {
    QWidget* vp = grid->table()->viewport();
    const QPoint p = cellPoint(row, col);
    QTest::mouseClick(vp, Qt::LeftButton, {}, p);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p); // the platform's release after the double click
}

void FlxWindow::keyOnGrid(int key, const QString& text) {
    // Sends only a key press, with no release, directly to the table. Key 0 with a text acts as a
    // typed character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid->table(), &press);
}

void FlxWindow::typeIntoEditor(const QString& text) {
    // Text goes to the edit box while it is editing and visible, and otherwise to the combo's line
    // edit.
    QTest::keyClicks(flx.editing() && !txt->isHidden() ? static_cast<QWidget*>(txt) : cbo->lineEdit(), text);
}

void FlxWindow::enterInEditor() {
    QTest::keyClick(!txt->isHidden() ? static_cast<QWidget*>(txt) : cbo->lineEdit(), Qt::Key_Return);
}

void FlxWindow::enterValue(int row, int col, const QString& text) {
    grid->setRow(row);
    grid->setCol(col);
    // The first character typed on the grid opens the editor; the rest is typed into that editor.
    keyOnGrid(0, text.left(1));
    typeIntoEditor(text.mid(1));
    enterInEditor();
}

QRect FlxWindow::editorRect() const {
    // Whichever editor is visible; the combo is used when the edit box is hidden.
    QWidget* e = !txt->isHidden() ? static_cast<QWidget*>(txt) : cbo;
    return QRect(e->mapTo(&window, QPoint(0, 0)), e->size());
}

QRect FlxWindow::currentCellRect() const {
    // The cell's position is in grid coordinates, so it is mapped into window coordinates to be
    // comparable with editorRect.
    const QPoint p = grid->mapTo(&window, QPoint(grid->cellLeft(), grid->cellTop()));
    return QRect(p, QSize(grid->cellWidth(), grid->cellHeight()));
}

} // namespace talur::test
