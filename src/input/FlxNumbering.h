#pragma once
// Index columns of the grid editor: up to three levels numbered row by row, each level running from its
// start number; levels 2 and 3 wrap after their end number and advance the level above.
#include <array>
#include <cstdint>
#include <vector>

namespace talur {

struct FlxIndexLevels {
    std::array<int, 3> column{-1, -1, -1}; // grid column of levels 1..3, -1 when absent
    std::array<int, 3> start{0, 0, 0};
    std::array<int, 3> end{0, 0, 0}; // used for levels 2 and 3

    // Number of levels in use: 0 without a level-1 column, else 1 to 3 as long as the levels follow on.
    int levels() const;
};

// The index numbers of `rows` data rows (levels beyond levels() stay 0).
std::vector<std::array<int, 3>> flxIndexNumbers(const FlxIndexLevels& levels, int rows);

// Start numbers from a value of none, one, two or three integers (missing ones are 0).
void setFlxIndexStarts(FlxIndexLevels& levels, const std::vector<int16_t>& value);
// End numbers of levels 2 and 3 from none, one or two (or three, the third unused) integers; returns the
// number of data rows the ranges ask for, at least one.
int setFlxIndexEnds(FlxIndexLevels& levels, const std::vector<int16_t>& value);

} // namespace talur
