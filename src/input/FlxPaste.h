#pragma once
// A paste into the grid editor: the clipboard text as a block of cells and where that block lands.
#include <QList>
#include <QString>
#include <QStringList>

namespace talur {

// Rows of tab-separated cells; "\r\n", "\r" and "\n" end rows, and a line break at the very end only ends
// the last row (spreadsheets end their copies so).
struct FlxPasteBlock {
    QList<QStringList> rows;
    int height() const { return int(rows.size()); }
    int width() const;
};
FlxPasteBlock parseFlxPaste(const QString& text);

// The block's cells from the top-left cell of the selection. Rows that the grid lacks are added
// (missingRows); columns cannot be, so a block wider than the room right of the anchor is refused.
struct FlxPastePlan {
    int top = 0;
    int left = 0;
    int bottom = 0; // last row, inclusive
    int right = 0;  // last column, inclusive
    int missingRows = 0;
    bool tooWide = false;
    int roomColumns = 0; // columns from the anchor to the last one
};
FlxPastePlan planFlxPaste(const FlxPasteBlock& block, int anchorRow, int anchorCol, int gridRows, int gridCols);

} // namespace talur
