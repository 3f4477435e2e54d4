#include "page/WordUebertragung.h"

#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"

#include <QBuffer>
#include <cmath>

namespace talur {

namespace {

constexpr double kTwipsProMm = 56.7;

QByteArray png(PictureBox& box, double breiteMm) {
    QImage bild = box.image();
    // The image's resolution carries its size in millimetres to whatever reads it.
    if (breiteMm > 0) {
        const int punkteProMeter = static_cast<int>(std::lround(bild.width() / (breiteMm / 1000.0)));
        bild.setDotsPerMeterX(punkteProMeter);
        bild.setDotsPerMeterY(punkteProMeter);
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

} // namespace

QList<PictureBox*> sichtbareBildfelder(QWidget& fenster) {
    QList<PictureBox*> alle;
    if (auto* seite = qobject_cast<mdiSEITE1*>(&fenster))
        for (PictureBox* box : seite->bildfelder())
            alle.append(box);
    else
        alle = fenster.findChildren<PictureBox*>();
    QList<PictureBox*> sichtbar;
    for (PictureBox* box : alle)
        if (box && box->isVisibleTo(&fenster))
            sichtbar.append(box);
    return sichtbar;
}

WordDokument wordDokument(QWidget& fenster) {
    WordDokument dokument;
    for (PictureBox* box : sichtbareBildfelder(fenster)) {
        WordBild bild;
        bild.name = box->objectName();
        bild.breiteMm = box->twipsWidth() / kTwipsProMm;
        bild.hoeheMm = box->twipsHeight() / kTwipsProMm;
        bild.png = png(*box, bild.breiteMm);
        dokument.bildAnfuegen(std::move(bild));
    }
    return dokument;
}

} // namespace talur
