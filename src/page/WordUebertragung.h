#pragma once
// The transfer of a window to the word processor: its visible picture boxes, in the order of its
// controls, as a document with each box's title and picture. The output page draws its pictures again
// as it prints them, at print quality; other windows give their pictures as the screen shows them.
#include "page/WordDokument.h"

#include <QImage>
#include <QList>
#include <optional>

class QWidget;

namespace talur {

class PictureBox;
class mdiSEITE1;

// Resolution of the output page's pictures in the document: a printed document as sharp as the page.
inline constexpr double kWordDpi = 300.0;

// The picture boxes of the window that are visible in it; for the output page the boxes of the page it
// shows (the page surface is none of them).
QList<PictureBox*> sichtbareBildfelder(QWidget& fenster);

// The title of the output page's picture box (0 = picBILD11) as the page shows it to the user; likewise
// for the boxes of the second page (0 = picBILD21).
QString bildfeldTitel(int index);
QString versuchsfeldTitel(int index);

// The pictures of one window, made one at a time: the Word command takes each as a step of its own.
class WordBilder {
public:
    explicit WordBilder(QWidget& fenster, double dpi = kWordDpi);

    int anzahl() const { return static_cast<int>(m_felder.size()); }
    // The index-th visible box: its title, its size on the page in millimetres and its picture. The
    // output page is drawn once, for the first of its pictures. Throws RunError when the picture cannot be
    // made, 32755 when the user cancelled the drawing of the page after an error.
    WordBild bild(int index);

private:
    const QImage& blatt();

    mdiSEITE1* m_seite = nullptr;
    double m_dpi;
    QList<PictureBox*> m_felder;
    std::optional<QImage> m_blatt; // the page as on the printed sheet
};

// Every picture of the window; the first that cannot be made throws.
WordDokument wordDokument(QWidget& fenster, double dpi = kWordDpi);

} // namespace talur
