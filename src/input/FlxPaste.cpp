/*
 * Turns clipboard text into rows of tab-separated cells and works out where that block lands in
 * the grid: its inclusive corners from the anchor, how many rows the grid must grow by, and
 * whether the block is wider than the columns right of the anchor.
 */
#include "input/FlxPaste.h"

#include <algorithm>

namespace talur {

int FlxPasteBlock::width() const {
    int w = 0;
    for (const QStringList& row : rows)
        w = std::max(w, int(row.size()));
    return w;
}

FlxPasteBlock parseFlxPaste(const QString& text) {
    FlxPasteBlock block;
    if (text.isEmpty())
        return block;
    QString normal = text;
    // "\r\n" is replaced first; otherwise it would turn into two line breaks and add an empty row.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    const QStringList lines = normal.split(QLatin1Char('\n'));
    block.rows.reserve(lines.size());
    for (const QString& line : lines)
        block.rows << line.split(QLatin1Char('\t'));
    return block;
}

FlxPastePlan planFlxPaste(const FlxPasteBlock& block, int anchorRow, int anchorCol, int gridRows, int gridCols) {
    FlxPastePlan plan;
    plan.top = anchorRow;
    plan.left = anchorCol;
    // An empty block still covers the anchor cell. A block three rows high and two wide at row 8
    // of a 10-row grid ends at row 10, so missingRows is 1.
    plan.bottom = anchorRow + std::max(block.height(), 1) - 1;
    plan.right = anchorCol + std::max(block.width(), 1) - 1;
    plan.missingRows = std::max(0, plan.bottom - (gridRows - 1));
    plan.roomColumns = std::max(0, gridCols - anchorCol);
    plan.tooWide = plan.right > gridCols - 1;
    return plan;
}

} // namespace talur
