#pragma once
// The transfer of a window to the word processor: its visible picture boxes, in the order of its
// controls, as a document with each box's name and picture.
#include "page/WordDokument.h"

#include <QList>

class QWidget;

namespace talur {

class PictureBox;

// The picture boxes of the window that are visible in it; for the output page its five picture boxes
// (the page surface is none of them).
QList<PictureBox*> sichtbareBildfelder(QWidget& fenster);
// Each box with its name, its picture as PNG and its size on the page in millimetres.
WordDokument wordDokument(QWidget& fenster);

} // namespace talur
