/*
 * Converts the dialogs' fixed twip positions and screen shares into pixel points from the screen's
 * top-left, and clamps a point so that the frame lies on the available area.
 */
#include "page/DialogLage.h"

#include <algorithm>
#include <cmath>

namespace talur::dialoglage {

namespace {

// Twips per logical pixel at 96 dots per inch.
constexpr double kTwipsProPixel = 15.0;

int runden(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

QPoint kontext(const QRect& bildschirm) {
    // 1134 / 15 = 75.6 rounds to 76, and 1984.5 / 15 = 132.3 rounds to 132.
    return bildschirm.topLeft() + QPoint(runden(1134 / kTwipsProPixel), runden(1984.5 / kTwipsProPixel));
}

QPoint anteil(const QRect& bildschirm, double breite, double hoehe) {
    return bildschirm.topLeft() + QPoint(runden(bildschirm.width() * breite), runden(bildschirm.height() * hoehe));
}

QPoint anzeigen(const QRect& bildschirm, QSize dialog) {
    return bildschirm.topLeft() + QPoint(runden(bildschirm.width() - 1.5 * dialog.width()),
                                         runden(bildschirm.height() - 2.0 * dialog.height()));
}

QPoint aufBildschirm(const QRect& verfuegbar, QPoint lage, QSize rahmen) {
    // Example: left 0, right 1919, x 1800 and width 300 give min(1800, 1620) = 1620. When the
    // frame is wider than the area, max keeps it at the left edge.
    const int x = std::max(verfuegbar.left(), std::min(lage.x(), verfuegbar.right() + 1 - rahmen.width()));
    const int y = std::max(verfuegbar.top(), std::min(lage.y(), verfuegbar.bottom() + 1 - rahmen.height()));
    return {x, y};
}

} // namespace talur::dialoglage
