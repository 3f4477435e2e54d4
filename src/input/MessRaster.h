#pragma once
// A tab of the input form that holds a grid of measured values (the measured points, the shear tests): the
// grid with its cell editor, list and header picture in a holder of fixed size, the buttons beside it and
// the import's progress bar below them.
#include "input/FlxColumns.h"

#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

namespace talur {

class clsFLX;
class GridControl;
class PictureBox;
class RunContext;

struct MessRaster {
    QWidget* seite = nullptr;
    QWidget* traeger = nullptr;
    GridControl* grid = nullptr;
    QLineEdit* txt = nullptr;
    QComboBox* cbo = nullptr;
    PictureBox* pic = nullptr;
};

// The columns of the grid: Nr., two values and a choice of 0 or 1 (branch or kind).
struct MessSpalten {
    FlxList breiten, kopf1, kopf2, hinweise, schluessel;
};

// The tab page: the controls carry `index` as their control index; grid, buttons and progress bar their
// names (suffix "VER" for the measured points: msgVER, pgbVER, ...).
MessRaster messRasterAnlegen(const QString& seitenName, int index, const QString& suffix,
                             std::initializer_list<std::pair<const char*, const char*>> knoepfe);

// The editor on the grid: no fixed decimals, so that stored values show in full; room for the header,
// `zeilen` rows and the scroll bar. The grid starts without rows.
void messEditorEinrichten(clsFLX& editor, const MessRaster& raster, RunContext& kontext,
                          const MessSpalten& spalten, int zeilen, int sprache);

} // namespace talur
