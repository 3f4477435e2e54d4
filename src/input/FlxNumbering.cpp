/*
 * Computes the index numbers of the grid editor's data rows like an odometer. levels() counts the
 * level columns present, the set functions fill the start and end numbers from stored integer
 * lists, and flxIndexNumbers counts the innermost level up, wrapping it at its end and carrying
 * into the level above.
 */
#include "input/FlxNumbering.h"

#include <algorithm>

namespace talur {

int FlxIndexLevels::levels() const {
    if (column[0] < 0)
        return 0;
    if (column[1] < 0)
        return 1;
    // A gap stops the count: columns {2, -1, 5} give one level.
    return column[2] < 0 ? 2 : 3;
}

std::vector<std::array<int, 3>> flxIndexNumbers(const FlxIndexLevels& l, int rows) {
    std::vector<std::array<int, 3>> out;
    const int n = l.levels();
    if (n == 0)
        return out;
    out.reserve(size_t(std::max(rows, 0)));
    int k1 = l.start[0], k2 = l.start[1], k3 = l.start[2];
    for (int r = 0; r < rows; ++r) {
        // The wrap is checked before a row is written, so the end number itself is still used:
        // with starts 1, 1 and a level-2 end of 2, the rows are (1,1), (1,2), (2,1) and so on.
        // Level 1 never wraps.
        if (n == 2 && k2 > l.end[1]) {
            k2 = l.start[1];
            ++k1;
        } else if (n == 3 && k3 > l.end[2]) {
            k3 = l.start[2];
            ++k2;
            if (k2 > l.end[1]) {
                k2 = l.start[1];
                ++k1;
            }
        }
        out.push_back({k1, n >= 2 ? k2 : 0, n == 3 ? k3 : 0});
        if (n == 1)
            ++k1;
        else if (n == 2)
            ++k2;
        else
            ++k3;
    }
    return out;
}

void setFlxIndexStarts(FlxIndexLevels& levels, const std::vector<int16_t>& value) {
    for (size_t i = 0; i < 3; ++i)
        levels.start[i] = i < value.size() ? value[i] : 0;
}

int setFlxIndexEnds(FlxIndexLevels& levels, const std::vector<int16_t>& value) {
    levels.end[1] = !value.empty() ? value[0] : 0;
    levels.end[2] = value.size() >= 2 ? value[1] : 0;
    if (value.empty())
        return 1;
    // Long arithmetic keeps the product of two int16 spans from overflowing: ends 9 and 4 with
    // starts 0 and 1 ask for 10 × 4 = 40 rows. With a single end value, level 3 adds no factor.
    const long span2 = long(levels.end[1]) - levels.start[1] + 1;
    const long span3 = value.size() >= 2 ? long(levels.end[2]) - levels.start[2] + 1 : 1;
    // A range that ends before it starts leaves one row rather than a table without data rows.
    return int(std::clamp(span2 * span3, 1L, 1000000L));
}

} // namespace talur
