/*
 * Helpers that pictures 11 and 12 share: writing float settings into a picture's G0 row, placing a
 * clsGRAFIK on screen or sheet, drawing the title, and drawing a plain polyline. Each one only
 * passes values to the graphic or record object and keeps no state of its own.
 */
#include "page/BildGrafik.h"

#include "graphics/clsGRAFIK.h"
#include "page/SeitenFarben.h"
#include "records/clsDATEN.h"

namespace talur::seite {

void g0Setzen(clsDATEN& g0, const Selection& bild,
              std::initializer_list<std::pair<const char*, float>> werte) {
    // Each pair becomes one DVTS call on the same settings row, with the column name converted
    // from Latin-1.
    for (const auto& [spalte, wert] : werte)
        g0.DVTS(QString::fromLatin1(spalte), wert, bild);
}

void grafikPlatzieren(clsGRAFIK& g, int32_t id, int16_t bild, DrawTarget* ziel, bool drucker,
                      const BildRechteck& feld, float EXDL, float EYDO) {
    g.setEID(id);
    g.setEIDOBJEKT(bild);
    g.setEOBJEKT(ziel);
    if (drucker) {
        g.setEXDL(static_cast<float>(feld.leftMm()) + EXDL);
        g.setEYDO(static_cast<float>(feld.topMm()) + EYDO);
        g.setELX(static_cast<float>(feld.widthMm()));
        g.setELY(static_cast<float>(feld.heightMm()));
    } else {
        // On screen only the offsets are reset; the width and height stay whatever the graphic
        // object already holds.
        g.setEXDL(0);
        g.setEYDO(0);
    }
}

void grafikTitel(clsGRAFIK& g, const QString& titel) {
    g.LINIENEINSTELLUNGEN(0, 0, kSchwarz);
    g.SCHRIFTEINSTELLUNGEN(QString(), 9, -1, 0, 0, 0);
    g.TEXT(1, 1, titel, 2, 0, 0, 0);
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, 0, 0);
}

void kurve(clsGRAFIK& g, std::vector<float> x, std::vector<float> y, const QString& text, int16_t lage) {
    // Taking x and y by value lets callers pass brace lists such as {0, XMAX} and move them
    // straight into the arrays.
    SingleArray X(std::move(x));
    SingleArray Y(std::move(y));
    QString beschriftung = text;
    g.POLYGON(X, Y, 0, 0, 0, beschriftung, lage, 0, 0);
}

} // namespace talur::seite
