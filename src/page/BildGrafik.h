#pragma once
// Steps that pictures 11 and 12 share: their settings, placing the drawing on screen or sheet, the title and
// a plain curve.
#include "page/SeitenLayout.h"
#include "records/DatenStatement.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace talur {
class DrawTarget;
class clsDATEN;
class clsGRAFIK;
} // namespace talur

namespace talur::seite {

// Stores numbers in the picture's settings row of G0, in the order given; each failure shows its own box.
void g0Setzen(clsDATEN& g0, const Selection& bild,
              std::initializer_list<std::pair<const char*, float>> werte);

// On the printer the drawing fills its picture box moved by the sheet offsets; on screen it starts at the
// corner of its own picture box.
void grafikPlatzieren(clsGRAFIK& g, int32_t id, int16_t bild, DrawTarget* ziel, bool drucker,
                      const BildRechteck& feld, float EXDL, float EYDO);

// The bold title in the top left corner, in black; leaves the 8-point font for the rest of the picture.
void grafikTitel(clsGRAFIK& g, const QString& titel);

// A curve without markers or arrows, with an optional label at position lage.
void kurve(clsGRAFIK& g, std::vector<float> x, std::vector<float> y, const QString& text = {},
           int16_t lage = 0);

} // namespace talur::seite
