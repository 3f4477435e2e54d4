#pragma once
// Contents of the tables on the second output page: the constrained moduli per load step (test and law),
// the shear tests, σ′p by each construction with the record's preloading stresses, the compression and
// swelling indices and the Coulomb fit of the shear tests; and the reasons for every value left out.
#include "page/SeitenTabellen.h"
#include "page/Versuchsdaten.h"

#include <QStringList>

namespace talur {

// In the order the page draws them: the moduli and the shear tests in the first table column, the
// preconsolidation, the indices and the Coulomb fit in the second.
TabellenInhalt steifemodulTabelle(const Versuchsdaten& d);
TabellenInhalt scherversuchTabelle(const Versuchsdaten& d);
TabellenInhalt vorbelastungTabelle(const Versuchsdaten& d);
TabellenInhalt beiwertTabelle(const Versuchsdaten& d);
TabellenInhalt coulombVersuchTabelle(const Versuchsdaten& d);

// One line per reason (markup): the values a reason holds for, then the reason. Values with the same
// reason share a line.
QStringList versuchGruende(const Versuchsdaten& d);

} // namespace talur
