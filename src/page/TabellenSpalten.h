#pragma once
// What every parameter table of the output page sets alike: its rows turned into the table's columns, and
// the column widths, separators, alignment and formats of its content.
#include "graphics/clsTABELLE.h"
#include "page/SeitenTabellen.h"

namespace talur {

// Rows of cells into the table's (column, row) layout.
clsTABELLE::Inhalt spaltenweise(const std::vector<std::vector<Variant>>& zeilen, int spalten);

// Widths, separators (none left out in the head), every column centred, formats; rows EZA line heights apart.
void spaltenEinstellen(clsTABELLE& tab, const TabellenInhalt& inhalt, float EZA);

} // namespace talur
