#pragma once
// Where the page's dialogs open: each at its fixed place on the screen, then pushed back onto the
// available area so that a small or scaled screen never cuts a dialog off.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace talur::dialoglage {

// frmKONTEXT: 1134 twips from the left, 1984.5 twips from the top of the screen.
QPoint kontext(const QRect& bildschirm);
// frmKONTEXT11 and frmKONTEXT12: the given shares of the screen's width and height.
QPoint anteil(const QRect& bildschirm, double breite, double hoehe);
// frmANZEIGEN: one and a half of its widths from the right edge, two of its heights from the bottom.
QPoint anzeigen(const QRect& bildschirm, QSize dialog);
// The dialog's frame at the place, moved the least so that it lies on the available area.
QPoint aufBildschirm(const QRect& verfuegbar, QPoint lage, QSize rahmen);

} // namespace talur::dialoglage
