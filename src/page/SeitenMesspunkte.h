#pragma once
// The measured compression points of a record on picture 11: reading them, converting their
// conventional strain into the picture's strain measure, and drawing them as markers over the curves
// with the legend entry "Versuch".
#include "curves/Compression.h"
#include "records/Messpunkte.h"
#include "records/Scherversuche.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace talur {

class Connection;
class clsGRAFIK;

// The vertical value of a measured point in the strain measure EPSE (0 conventional %, 1 natural %,
// 2 void ratio through the anchor of the curve result); nothing where the measure has no value for it
// (a strain of 100 % or more in the natural measure, no void ratio anchor, another EPSE).
std::optional<float> messwertImMass(float epsKonventionell, int16_t EPSE, const CompressionResult& r);

// Marker symbols of the two branches (see graphics/Markers.h).
inline constexpr int16_t kSymbolErstbelastung = 4; // open circle
inline constexpr int16_t kSymbolEntlastung = 5;    // open triangle

// Draws the points whose centre lies inside the plot box, first loading in black, unloading/reloading
// in red, and the legend entry at the top right of the plot box. Draws nothing at all when there are no
// points or the measure cannot show them. Needs the mapping of the picture (after SKALEN).
void messpunkteZeichnen(clsGRAFIK& g, const std::vector<Messpunkt>& punkte, int16_t EPSE,
                        const CompressionResult& r);

// The shear tests on picture 12 likewise: peak points in black, residual points in blue (the colour of the
// residual curve), with the legend entry "Versuch".
void scherpunkteZeichnen(clsGRAFIK& g, const std::vector<Scherpunkt>& punkte);

} // namespace talur
