#pragma once
// What the page's small dialogs share: their place on the screen, and the OK/Abbrechen row under a
// fixed-size content that leaves the window manager room for the whole title.
#include <QPoint>

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace talur {

// Moves a top-level dialog to the place, kept on its screen's available area.
void dialogPlatzieren(QWidget& dialog, QPoint lage);

struct DialogKnoepfe {
    QPushButton* ok = nullptr;        // "cmdOK", the default button
    QPushButton* abbrechen = nullptr; // "cmdABBRECHEN"
};

// Lays the dialog out as its content over a right-aligned OK/Abbrechen row, at a fixed size.
DialogKnoepfe knoepfeUnter(QDialog& dialog, QLayout* inhalt, const QString& ok, const QString& abbrechen);
DialogKnoepfe knoepfeUnter(QDialog& dialog, QWidget* inhalt, const QString& ok, const QString& abbrechen);

} // namespace talur
