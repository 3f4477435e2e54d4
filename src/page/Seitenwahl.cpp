/*
 * Finds the output page windows among the open windows and backs the page chooser: the active
 * page's place, its captions in two languages, and turning a typed number into a window position.
 * The constructor builds the page list once; verlassen and gewaehlt both read it.
 */
#include "page/Seitenwahl.h"

#include <algorithm>

namespace talur {

QList<int> seitenListe(const QStringList& fensterNamen) {
    QList<int> liste;
    // Grouped by kind rather than by window order: every ESEITE window comes before any SEITE
    // window, and so on.
    for (const char* teil : {"mdiESEITE", "mdiSEITE", "mdiPSEITE", "mdiMSEITE"})
        for (int i = 0; i < fensterNamen.size(); ++i)
            if (fensterNamen[i].contains(QLatin1String(teil), Qt::CaseInsensitive))
                liste << i;
    return liste;
}

Seitenwahl::Seitenwahl(const QStringList& fensterNamen, const QString& aktiv) : m_seiten(seitenListe(fensterNamen)) {
    for (int platz = 0; platz < m_seiten.size(); ++platz)
        if (fensterNamen[m_seiten[platz]] == aktiv) {
            m_feld = QString::number(platz + 1);
            break;
        }
}

SeitenwahlTexte Seitenwahl::texte(int sprache) {
    if (sprache == 1)
        return {QStringLiteral("Show"), QStringLiteral("Available Pages:"), QStringLiteral("Show Page Nr.: "),
                QStringLiteral("OK"), QStringLiteral("Cancel")};
    return {QStringLiteral("Anzeigen"), QStringLiteral("Verfügbare Seiten:"), QStringLiteral("Seite Nr. anzeigen: "),
            QStringLiteral("OK"), QStringLiteral("Abbrechen")};
}

QString Seitenwahl::verlassen(const QString& eingabe) const {
    bool zahl = false;
    const int nummer = eingabe.trimmed().toInt(&zahl);
    if (!zahl)
        return QStringLiteral("1");
    // With three pages, "7" becomes "3" and "0" becomes "1"; with no pages the upper bound is
    // still 1.
    return QString::number(std::clamp(nummer, 1, std::max(1, seiten())));
}

int Seitenwahl::gewaehlt(const QString& eingabe) const {
    const int nummer = verlassen(eingabe).toInt();
    // With no pages verlassen still returns 1, which exceeds seiten(), so the result is -1.
    return nummer <= seiten() ? m_seiten[nummer - 1] : -1;
}

} // namespace talur
