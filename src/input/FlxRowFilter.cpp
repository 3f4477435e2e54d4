/*
 * Thins a range of data rows down to every step-th row. flxFilterStep derives the step from a
 * wanted row count. flxFilterKeep applies the step as a mask and flxFilterKept as a count.
 * flxFilterCountToFit searches for a count whose step leaves no more rows than the room allows.
 */
#include "input/FlxRowFilter.h"

#include <algorithm>
#include <cmath>

namespace talur {

std::optional<int> flxFilterStep(int first, int last, int count) {
    if (count <= 0 || count > last - first)
        return std::nullopt;
    // nearbyint uses the current rounding mode, half to even by default: first 0, last 10 and
    // count 4 give 2.5, which rounds to a step of 2.
    const int step = int(std::nearbyint(double(last - first) / count));
    return step >= 1 ? std::optional<int>(step) : std::nullopt;
}

std::vector<bool> flxFilterKeep(int rows, int first, int last, int step) {
    std::vector<bool> keep(size_t(std::max(rows, 0)), true);
    for (int i = std::max(first, 0); i <= last && i < rows; ++i)
        keep[size_t(i)] = i % step == 0;
    return keep;
}

qint64 flxFilterKept(qint64 rows, qint64 first, qint64 last, qint64 step) {
    first = std::max<qint64>(first, 0);
    last = std::min(last, rows - 1);
    if (last < first || step < 1)
        return rows;
    // Multiples of the step within first .. last stay, and every row outside.
    const qint64 inside = last / step - (first + step - 1) / step + 1;
    return rows - (last - first + 1) + inside;
}

std::optional<int> flxFilterCountToFit(qint64 rows, int first, int last, qint64 room) {
    if (last <= first)
        return std::nullopt;
    const int span = last - first;
    // Steps are tried from 1 upward, so the first step that fits keeps the most rows.
    for (int step = 1; step <= span; ++step) {
        if (flxFilterKept(rows, first, last, step) > room)
            continue;
        // The count whose rounded step is this one; rounding may leave none for some steps.
        for (int count = span / step + 1; count >= std::max(1, span / step - 1); --count)
            if (flxFilterStep(first, last, count) == step)
                return count;
    }
    return std::nullopt;
}

} // namespace talur
