#pragma once
// The e–log σ′ diagram of the second output page: the measured oedometer points as void ratios over the
// decimal logarithm of the stress, with the Casagrande construction drawn over them (the point of largest
// curvature, its tangent, the horizontal, the bisector, the virgin line and σ′p).
#include "page/Versuchsdaten.h"

namespace talur {

class clsGRAFIK;

// Scale of the diagram: log10 σ′ from one whole decade to another, the void ratio on a round step.
struct DiagrammBereich {
    double xmin = 0, xmax = 1; // log10 σ′, σ′ in MN/m²
    double ymin = 0, ymax = 1; // void ratio
    double yschritt = 0.1;
};

// Nothing when no point has a void ratio and a positive stress.
std::optional<DiagrammBereich> diagrammBereich(const Versuchsdaten& d);

// Draws into the drawing area of g (target, offsets and size set by the caller). Fixes the mapping of g
// itself: the diagram keeps no settings in the database.
void versuchsdiagrammZeichnen(clsGRAFIK& g, const Versuchsdaten& d);

} // namespace talur
