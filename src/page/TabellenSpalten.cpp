/*
 * Transposes rows into clsTABELLE's column-first layout and copies a table's column settings onto
 * a clsTABELLE.
 */
#include "page/TabellenSpalten.h"

#include <algorithm>

namespace talur {

clsTABELLE::Inhalt spaltenweise(const std::vector<std::vector<Variant>>& zeilen, int spalten) {
    // Every column gets one cell per row; a short row leaves default cells, and cells beyond
    // spalten are dropped.
    clsTABELLE::Inhalt inhalt(static_cast<size_t>(spalten), std::vector<Variant>(zeilen.size()));
    for (size_t r = 0; r < zeilen.size(); ++r)
        for (size_t c = 0; c < zeilen[r].size() && c < inhalt.size(); ++c)
            inhalt[c][r] = zeilen[r][c];
    return inhalt;
}

void spaltenEinstellen(clsTABELLE& tab, const TabellenInhalt& inhalt, float EZA) {
    const int n = inhalt.spalten();
    tab.setELSB(inhalt.ELSB);
    tab.setELGIT(std::vector<int16_t>(inhalt.ELGIT.begin(), inhalt.ELGIT.end()));
    // One entry per gap between columns, all 0; max keeps a table without columns from asking for
    // a negative size.
    tab.setELGITLEER(std::vector<int16_t>(static_cast<size_t>(std::max(0, n - 1)), 0));
    tab.setEZA(EZA);
    tab.setELA(std::vector<int16_t>(static_cast<size_t>(n), 1));
    tab.setELFORMAT(inhalt.ELFORMAT);
}

} // namespace talur
