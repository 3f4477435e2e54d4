#pragma once
// A window with a grid, its edit box, edit combo and header picture, bound to a grid editor whose events
// are forwarded as a form forwards them; scripted dialogs; regional settings "de" or "en".
#include "input/FlxEvents.h"
#include "input/clsFLX.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/daten_support.h" // readable QString output

#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace talur::test {

// Sets the locale and the regional decimal separator for a test's lifetime ("de" or "en").
class LocaleScope {
public:
    explicit LocaleScope(const QString& language);
    ~LocaleScope();
};

class FlxWindow {
public:
    explicit FlxWindow(const QString& language = QStringLiteral("de"));
    ~FlxWindow();

    // The input form's grid: "Nr." (index, "#0", centred) and the preloading stress ("#0.00", right).
    void configureFormGrid();

    // Cell centre and a point in the cell, in the table's viewport.
    QPoint cellPoint(int row, int col, double fraction = 0.5) const;
    void click(int row, int col);
    void doubleClick(int row, int col);
    // Types a character on the grid, then more into the open editor, then Enter.
    void keyOnGrid(int key, const QString& text = {});
    void typeIntoEditor(const QString& text);
    void enterInEditor();
    // Opens the edit box on the cell by typing, types the text and presses Enter.
    void enterValue(int row, int col, const QString& text);

    QString cell(int row, int col) const { return grid->text(row, col); }
    // The edit box's rectangle and the current cell's rectangle, both in window coordinates.
    QRect editorRect() const;
    QRect currentCellRect() const;

    LocaleScope locale;
    QWidget window;
    GridControl* grid = nullptr;
    QLineEdit* txt = nullptr;
    QComboBox* cbo = nullptr;
    PictureBox* pic = nullptr;
    clsFLX flx;
    std::unique_ptr<FlxEvents> events;
    ScopedScriptedDialogs dialogs;
};

} // namespace talur::test
