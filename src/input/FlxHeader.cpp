/*
 * Lays out and draws the grid editor's column header from a list of column widths in pixels. The
 * width and hit-test functions add the widths up from the left. The drawing walks the same running
 * sums to centre each column's markup lines, converting pixels to millimetres for the target, and
 * stops at the first error box the user cancels.
 */
#include "input/FlxHeader.h"

#include "graphics/FontSlots.h"
#include "graphics/Markup.h"

namespace talur {

int flxHeaderWidth(const std::vector<FlxHeaderColumn>& columns, int areaWidth) {
    int sum = 0;
    for (const FlxHeaderColumn& c : columns) {
        sum += c.width;
        // The cut happens as soon as the running sum passes the area: widths 100, 100, 100 in an
        // area of 250 return 250 after the third column is added.
        if (sum > areaWidth)
            return areaWidth;
    }
    return sum;
}

int flxColumnAt(const std::vector<FlxHeaderColumn>& columns, double x) {
    int sum = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        sum += columns[i].width;
        // The comparison is strict, so with widths 50 and 50 the position x = 50 falls in the
        // second column (index 1).
        if (sum > x)
            return int(i);
    }
    return -1;
}

bool drawFlxHeader(DrawTarget& target, const std::vector<FlxHeaderColumn>& columns, bool twoLines,
                   int rowHeight, int areaWidth, double pixelsPerMm) {
    FontSlots fontSlots;
    MarkupRenderer renderer(target, fontSlots, QStringLiteral("MSFlexGrid / Text"), ErrorPrefix::English);
    const double half = rowHeight / 2.0;
    int x = 0;
    for (const FlxHeaderColumn& c : columns) {
        const double centre = (x + c.width / 2.0) / pixelsPerMm;
        QString line1 = c.line1;
        const double y1 = (twoLines ? half / 2.0 : half) / pixelsPerMm;
        if (!renderer.draw(line1, centre, y1, 0, 1, 1))
            return false;
        if (twoLines) {
            QString line2 = c.line2;
            if (!renderer.draw(line2, centre, (half + half / 2.0) / pixelsPerMm, 0, 1, 1))
                return false;
        }
        x += c.width;
        // The column that crosses the edge is still drawn; only the columns after it are skipped.
        if (x > areaWidth)
            break;
    }
    return true;
}

} // namespace talur
