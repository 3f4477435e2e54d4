#pragma once
// The open output pages as the page commands see them, and what the page chooser (frmANZEIGEN) does
// with them, without its window.
#include <QList>
#include <QString>
#include <QStringList>

namespace talur {

// The positions in fensterNamen (the open windows in the application's order) of the output pages: names
// containing "mdiESEITE", then "mdiSEITE", then "mdiPSEITE", then "mdiMSEITE", in any letter case.
QList<int> seitenListe(const QStringList& fensterNamen);

struct SeitenwahlTexte {
    QString fenster, verfuegbar, anzeigen, ok, abbrechen;
};

class Seitenwahl {
public:
    // aktiv: the name of the active child window.
    Seitenwahl(const QStringList& fensterNamen, const QString& aktiv);

    static SeitenwahlTexte texte(int sprache);

    int seiten() const { return static_cast<int>(m_seiten.size()); }
    // The 1-based place of the active window among the pages (1 when it is none of them).
    QString feld() const { return m_feld; }
    // The field's text once it is left: a non-number becomes "1", a number is held to 1 ... pages.
    QString verlassen(const QString& eingabe) const;
    // The position in fensterNamen of the page the field names.
    int gewaehlt(const QString& eingabe) const;

private:
    QList<int> m_seiten;
    QString m_feld = QStringLiteral("1");
};

} // namespace talur
