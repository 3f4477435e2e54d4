#pragma once
// The branch of measured points from their stress history, for rows a device file brings without one.
#include <optional>
#include <vector>

namespace talur {

// Per row: 1 (unloading/reloading) when its stress lies below the largest stress of the rows before it,
// else 0 (first loading); none for a row without a stress, which also leaves the history as it was.
std::vector<std::optional<int>> aesteAusVerlauf(const std::vector<std::optional<double>>& spannungen);

} // namespace talur
