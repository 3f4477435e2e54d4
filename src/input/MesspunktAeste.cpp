/*
 * Marks each measured stress 0 or 1 by comparing it with the running maximum of earlier stresses;
 * e.g. 10, 20, 15, 25 gives 0, 0, 1, 0.
 */
#include "input/MesspunktAeste.h"

namespace talur {

std::vector<std::optional<int>> aesteAusVerlauf(const std::vector<std::optional<double>>& spannungen) {
    std::vector<std::optional<int>> aeste;
    aeste.reserve(spannungen.size());
    std::optional<double> groesste;
    for (const std::optional<double>& s : spannungen) {
        if (!s) {
            aeste.push_back(std::nullopt);
            continue;
        }
        aeste.push_back(groesste && *s < *groesste ? 1 : 0);
        if (!groesste || *s > *groesste)
            groesste = *s;
    }
    return aeste;
}

} // namespace talur
