#include "input/FlxRowFilter.h"

#include <cmath>

namespace talur {

std::optional<int> flxFilterStep(int first, int last, int count) {
    if (count <= 0 || count > last - first)
        return std::nullopt;
    const int step = int(std::nearbyint(double(last - first) / count));
    return step >= 1 ? std::optional<int>(step) : std::nullopt;
}

std::vector<bool> flxFilterKeep(int rows, int first, int last, int step) {
    std::vector<bool> keep(size_t(std::max(rows, 0)), true);
    for (int i = std::max(first, 0); i <= last && i < rows; ++i)
        keep[size_t(i)] = i % step == 0;
    return keep;
}

} // namespace talur
