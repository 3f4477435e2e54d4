/*
 * Turns the visible picture boxes of an output window into titled WordBild pictures and collects
 * them into a WordDokument. For an mdiSEITE1 window, the page prints once through DRUCKEN into a
 * sheet image at the requested dpi, and each box is cut from that sheet where printing puts it.
 * Other windows, and boxes that are not the page's own, give the image the box shows on screen.
 * WordBilder keeps the printed sheet, so only the first page box prints and later boxes copy from
 * the cached image.
 */
#include "page/WordUebertragung.h"

#include "page/AusgabeSeite.h"
#include "page/SeitenLayout.h"
#include "page/mdiSEITE1.h"
#include "platform/core/RunError.h"
#include "platform/draw/ImageTarget.h"
#include "platform/draw/PictureBox.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <cmath>

namespace talur {

namespace {

// The sheet behaves as the printed one: a scrolled table shows the rows in view.
class Blatt : public ImageTarget {
public:
    using ImageTarget::ImageTarget;
    TargetKind kind() const override { return TargetKind::Printer; }
};

// The first picture of each box: it decides where printing puts the box on the sheet.
constexpr std::array<int, seite::kBildfelder> kErstesBild = {11, 12, 13, 15, 17};

// The image's resolution carries its size on the page to whatever reads it.
QByteArray png(QImage bild, double punkteProMeter, const QString& titel) {
    if (bild.isNull())
        throw RunError(err::InvalidCall,
                       standardDescription(err::InvalidCall) + QStringLiteral(": ") + titel);
    if (punkteProMeter > 0) {
        bild.setDotsPerMeterX(static_cast<int>(std::lround(punkteProMeter)));
        bild.setDotsPerMeterY(static_cast<int>(std::lround(punkteProMeter)));
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        throw RunError(err::OutOfMemory,
                       standardDescription(err::OutOfMemory) + QStringLiteral(": ") + titel);
    return bytes;
}

} // namespace

// For a page window, the order is the diagram boxes followed by the evaluation boxes; other
// windows give findChildren order. Null boxes and boxes hidden within the window are dropped, and
// this order becomes the picture order of the document.
QList<PictureBox*> sichtbareBildfelder(QWidget& fenster) {
    QList<PictureBox*> alle;
    if (auto* seite = qobject_cast<mdiSEITE1*>(&fenster)) {
        for (PictureBox* box : seite->bildfelder())
            alle.append(box);
        for (PictureBox* box : seite->versuchsfelder())
            alle.append(box);
    }
    else
        alle = fenster.findChildren<PictureBox*>();
    QList<PictureBox*> sichtbar;
    for (PictureBox* box : alle)
        if (box && box->isVisibleTo(&fenster))
            sichtbar.append(box);
    return sichtbar;
}

// An index outside the list gives an empty title.
QString bildfeldTitel(int index) {
    // The diagrams' headings and the titles of the tables in each box.
    static const std::array<const char*, seite::kBildfelder> titel = {
        "Kompressionskurven",
        "Mohrsche Bruchkurven",
        "Ohdesche Parameter, Bezugswerte",
        "Mohrsche Scherparameter, Bezugswerte",
        "Coulombsche Scherparameter, Spannungsgrenzen",
    };
    return index >= 0 && index < seite::kBildfelder ? QString::fromUtf8(titel[size_t(index)]) : QString();
}

QString versuchsfeldTitel(int index) {
    static const std::array<const char*, seite::kAuswertungsfelder> titel = {
        "Kompressionsversuch: e-log σ'",
        "Steifemoduln je Laststufe, Scherversuche",
        "Vorbelastung, Kompressionsbeiwerte, Coulombsche Parameter der Versuche",
    };
    return index >= 0 && index < seite::kAuswertungsfelder ? QString::fromUtf8(titel[size_t(index)]) : QString();
}

// m_seite stays null for windows other than mdiSEITE1; the boxes are collected once, here.
WordBilder::WordBilder(QWidget& fenster, double dpi)
    : m_seite(qobject_cast<mdiSEITE1*>(&fenster)), m_dpi(dpi), m_felder(sichtbareBildfelder(fenster)) {}

// The sheet is printed on the first call only and is converted to RGB32. A failed or cancelled
// print throws DialogCancelled and leaves m_blatt unset. This is reached only for boxes found in
// the page, so m_seite is then non-null.
const QImage& WordBilder::blatt() {
    if (!m_blatt) {
        Blatt ziel(seite::kBlattBreiteMm, seite::kBlattHoeheMm, m_dpi);
        Druckauftrag auftrag;
        auftrag.ziel = &ziel;
        // The page reports its own errors; Cancel there ends the transfer as well.
        if (!m_seite->DRUCKEN(auftrag))
            throw runError(err::DialogCancelled);
        m_blatt = ziel.image().convertToFormat(QImage::Format_RGB32);
    }
    return *m_blatt;
}

// An index past the boxes makes value return null, which throws SubscriptOutOfRange. k and v are
// the box's positions in the page's two lists, where a box missing from a list gives that list's
// end position; without a page, both are set to the counts, which forces the screen branch.
WordBild WordBilder::bild(int index) {
    PictureBox* box = m_felder.value(index);
    if (!box)
        throw runError(err::SubscriptOutOfRange);
    WordBild bild;
    const int k =
        m_seite
            ? static_cast<int>(std::ranges::find(m_seite->bildfelder(), box) - m_seite->bildfelder().begin())
            : seite::kBildfelder;
    const int v = m_seite ? static_cast<int>(std::ranges::find(m_seite->versuchsfelder(), box) -
                                             m_seite->versuchsfelder().begin())
                          : seite::kAuswertungsfelder;
    // The size comes from twips, and the resolution is pixels per metre of width; e.g. 800 px over
    // 100 mm gives 8000 dots per metre.
    if (k >= seite::kBildfelder && v >= seite::kAuswertungsfelder) {
        // A window that cannot draw itself again gives what the screen shows.
        bild.titel = box->objectName();
        bild.breiteMm = box->twipsWidth() / seite::kTwipsProMm;
        bild.hoeheMm = box->twipsHeight() / seite::kTwipsProMm;
        const QImage schirm = box->image();
        bild.png =
            png(schirm, bild.breiteMm > 0 ? schirm.width() / (bild.breiteMm / 1000.0) : 0.0, bild.titel);
        return bild;
    }
    const bool ersteSeite = k < seite::kBildfelder;
    const seite::BildRechteck& rechteck =
        ersteSeite ? seite::bildfelder()[size_t(k)] : seite::auswertungsfelder()[size_t(v)];
    // The offset is picked by the box's first picture for the first page and by 21 + v for the
    // evaluation boxes.
    const seite::Druckversatz versatz = seite::druckversatz(ersteSeite ? kErstesBild[size_t(k)] : 21 + v);
    bild.titel = ersteSeite ? bildfeldTitel(k) : versuchsfeldTitel(v);
    bild.breiteMm = rechteck.widthMm();
    bild.hoeheMm = rechteck.heightMm();
    // Where printing puts the box on the sheet, in the sheet's pixels.
    const double proMm = m_dpi / 25.4;
    const QRect ausschnitt(static_cast<int>(std::lround((rechteck.leftMm() + versatz.x) * proMm)),
                           static_cast<int>(std::lround((rechteck.topMm() + versatz.y) * proMm)),
                           static_cast<int>(std::lround(bild.breiteMm * proMm)),
                           static_cast<int>(std::lround(bild.hoeheMm * proMm)));
    // The resolution m_dpi/0.0254 dots per metre makes the pixel size of the cut-out match
    // breiteMm × hoeheMm.
    bild.png = png(blatt().copy(ausschnitt), m_dpi / 0.0254, bild.titel);
    return bild;
}

// The pictures follow the order of sichtbareBildfelder; an error or a cancel in any picture throws
// out of the loop, and no document is returned.
WordDokument wordDokument(QWidget& fenster, double dpi) {
    WordBilder bilder(fenster, dpi);
    WordDokument dokument;
    for (int i = 0; i < bilder.anzahl(); ++i)
        dokument.bildAnfuegen(bilder.bild(i));
    return dokument;
}

} // namespace talur
