// Pictures 21 to 23: the second page, the evaluation of the record's tests. The diagram keeps no settings
// in the database and the tables follow each other down their column, each below the one before.
#include "graphics/clsGRAFIK.h"
#include "graphics/clsTABELLE.h"
#include "page/AusgabeSeite.h"
#include "page/SeitenFarben.h"
#include "page/SeitenLayout.h"
#include "page/TabellenSpalten.h"
#include "page/VersuchDiagramm.h"
#include "page/VersuchTabellen.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

#include <QRegularExpression>

namespace talur {

using seite::vorhanden;

namespace {

// Index of the diagram's screen surface in the versuch array; the two table columns use 1 and 2.
constexpr int kDiagramm = static_cast<int>(seite::Auswertungsfeld::Diagramm);

// Space between a table and the title of the next one, mm.
constexpr double kTabellenAbstand = 8.5;
// Reasons for values left out: small print, wrapped to the column.
constexpr int16_t kGrundSchrift = 7;

// Draws one table at the given top and returns the top of the next one.
double tabelleZeichnen(DrawTarget& ziel, float EXDL, float EYDO, double oben, const TabellenInhalt& inhalt) {
    // Each table gets its own local clsTABELLE, so no table settings carry over from one call to
    // the next.
    clsTABELLE tab;
    ErrorRunner runner(QStringLiteral("Tabelle"));
    runner.run({
        [&] {
            tab.setEOBJEKT(&ziel);
            tab.setEXDL(EXDL);
            tab.setEYDO(EYDO);
            tab.setERZ(1.5f);
            // ERO is the table's top within the column in mm, the running value that the caller
            // threads through successive calls.
            tab.setERO(static_cast<float>(oben));
            tab.setERU(1.0f);
        },
        // Closer rows than on page 1: a test has many steps.
        [&] { spaltenEinstellen(tab, inhalt, 1.15f); },
        [&] {
            tab.LINIENEINSTELLUNGEN(0, 0, seite::kSchwarz);
            tab.SCHRIFTEINSTELLUNGEN(QString(), 0, 0, 0, 0, 0);
            tab.TABELLE(spaltenweise(inhalt.kopf, inhalt.spalten()), 0);
            tab.TABELLE(spaltenweise(inhalt.koerper, inhalt.spalten()), 1);
        },
        [&] {
            tab.SCHRIFTEINSTELLUNGEN(QString(), 9, -1, 0, 0, 0);
            tab.TITEL(inhalt.titel);
        },
    });
    // The heights are read after drawing. Example: top 7, head 6 and body 30 give 7 + 6 + 30 + 8.5
    // = 51.5 as the next top.
    return oben + tab.hoeheKopf() + tab.hoeheRumpf() + kTabellenAbstand;
}

// Words onto lines no wider than the column; a word longer than the column stands alone. Measured without
// the markup codes, which take no room.
QStringList umbrechen(const DrawTarget& ziel, const QString& text, double breite) {
    // Matches codes such as "{g,1}", so "{g,1}t{t,1}f" is measured as "tf". The static pattern is
    // compiled only once.
    static const QRegularExpression markup(QStringLiteral("\\{[a-z],\\d+\\}"));
    QStringList zeilen;
    QString zeile;
    // SkipEmptyParts collapses runs of spaces, and an empty or all-space text yields no lines.
    for (const QString& wort : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString laenger = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        // A line that is still empty never breaks. Example: if "aa bb" fits but "aa bb cc" does
        // not, the result is "aa bb" and then "cc".
        if (!zeile.isEmpty() && ziel.textWidth(QString(laenger).remove(markup)) > breite) {
            zeilen << zeile;
            zeile = wort;
        } else {
            zeile = laenger;
        }
    }
    // Flushes the last line being built; it is empty only when there were no words.
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

} // namespace

// Loads the tests for the record's ID into m_versuche, which pictures 12 and 21 to 23 then read,
// using SIMAX from m_e2 for the compression input.
void AusgabeSeite::versuchLesen() {
    float SIMAX = 0;
    vorhanden(m_e2.get()).DTVS(QStringLiteral("SIMAX"), SIMAX);
    m_versuche = versuchsdatenLesen(m_kontext.cnnX, m_daten.ID, kompressionsEingabe(SIMAX), m_daten.SIV);
}

// Page 2 holds pictures 21 to 23; any other number gives the page 1 pictures. Printing walks this
// list.
QList<int> AusgabeSeite::bilderDerSeite(int nummer) {
    if (nummer == 2)
        return {21, 22, 23};
    return {11, 12, 13, 14, 15, 16, 17, 18, 19};
}

// An out-of-range number changes nothing. Otherwise the page number is switched before KONTEXT
// runs with m_HBOKF and m_HBOKFS.
bool AusgabeSeite::zeigeSeite(int nummer) {
    if (nummer < 1 || nummer > seitenanzahl())
        return false;
    m_seitennummer = nummer;
    KONTEXT(m_HBOKF, m_HBOKFS);
    return true;
}

// m_drucker is set only while drucken runs, so the printer target is valid only during printing.
DrawTarget* AusgabeSeite::versuchsziel(int16_t ziel, int feld) const {
    return ziel == kDrucker ? m_drucker : m_flaechen.versuch[static_cast<size_t>(feld)];
}

void AusgabeSeite::BILD21(int16_t ziel, float EXDL, float EYDO) {
    zeichneVersuchsdiagramm(versuchsziel(ziel, kDiagramm), ziel == kDrucker, EXDL, EYDO);
}

void AusgabeSeite::BILD22(int16_t ziel, float EXDL, float EYDO) {
    zeichneVersuchstabellen(22, versuchsziel(ziel, 1), ziel == kDrucker, EXDL, EYDO);
}

void AusgabeSeite::BILD23(int16_t ziel, float EXDL, float EYDO) {
    zeichneVersuchstabellen(23, versuchsziel(ziel, 2), ziel == kDrucker, EXDL, EYDO);
}

void AusgabeSeite::zeichneVersuchsdiagramm(DrawTarget* ziel, bool drucker, float EXDL, float EYDO) {
    const seite::BildRechteck& feld = seite::auswertungsfeld(seite::Auswertungsfeld::Diagramm);
    std::unique_ptr<clsGRAFIK> g;
    ErrorRunner runner(QStringLiteral("Bild 21"));
    runner.run({
        [&] {
            vorhanden(ziel);
            // Only the screen surface is wiped; the printer sheet carries every other picture of
            // the page.
            if (!drucker)
                ziel->clear();
            g = std::make_unique<clsGRAFIK>(m_kontext);
        },
        [&] {
            clsGRAFIK& gr = *g;
            gr.setEID(m_daten.ID);
            gr.setEIDOBJEKT(21);
            gr.setEOBJEKT(ziel);
            gr.setEXDL(drucker ? static_cast<float>(feld.leftMm()) + EXDL : 0.0f);
            gr.setEYDO(drucker ? static_cast<float>(feld.topMm()) + EYDO : 0.0f);
            // Only on the printer does the drawing take the field's size; on screen ELX and ELY
            // are left as they are.
            if (drucker) {
                gr.setELX(static_cast<float>(feld.widthMm()));
                gr.setELY(static_cast<float>(feld.heightMm()));
            }
        },
        [&] { versuchsdiagrammZeichnen(*g, m_versuche); },
    });
}

void AusgabeSeite::zeichneVersuchstabellen(int bild, DrawTarget* ziel, bool drucker, float EXDL, float EYDO) {
    // Index bild - 21 picks field 1 for picture 22 and field 2 for picture 23, the same fields
    // versuchsziel uses.
    const seite::BildRechteck& feld = seite::auswertungsfelder()[static_cast<size_t>(bild - 21)];
    const float x = drucker ? static_cast<float>(feld.leftMm()) + EXDL : 0.0f;
    const float y = drucker ? static_cast<float>(feld.topMm()) + EYDO : 0.0f;
    // The first table starts 7 mm down the column; each tabelleZeichnen call returns the top of
    // the next one.
    double oben = 7.0;
    ErrorRunner runner(QStringLiteral("Bild ") + QString::number(bild));
    runner.run({
        [&] {
            vorhanden(ziel);
            if (!drucker)
                ziel->clear();
        },
        [&] {
            // Picture 22 draws two tables and picture 23 draws three, in this order down the
            // column.
            const std::vector<TabellenInhalt> tabellen =
                bild == 22 ? std::vector<TabellenInhalt>{steifemodulTabelle(m_versuche), scherversuchTabelle(m_versuche)}
                           : std::vector<TabellenInhalt>{vorbelastungTabelle(m_versuche), beiwertTabelle(m_versuche),
                                                         coulombVersuchTabelle(m_versuche)};
            for (const TabellenInhalt& t : tabellen)
                oben = tabelleZeichnen(*ziel, x, y, oben, t);
        },
        [&] {
            // Only picture 23 lists the reasons, below its last table.
            if (bild != 23)
                return;
            const QStringList gruende = versuchGruende(m_versuche);
            if (gruende.isEmpty())
                return;
            clsGRAFIK g(m_kontext);
            g.setEOBJEKT(ziel);
            g.LINIENEINSTELLUNGEN(0, 0, seite::kSchwarz);
            g.SCHRIFTEINSTELLUNGEN(QString(), 9, -1, 0, 0, 0);
            // oben already includes the 8.5 mm gap, so the heading sits 4.5 mm below the last
            // table. Example: bottom at 80 gives oben 88.5 and a heading at y + 84.5.
            double zeileY = y + oben - 4.0;
            g.TEXT(x + 2.5f, static_cast<float>(zeileY), QStringLiteral("Nicht ermittelt"), 3, 0, 0, 2);
            g.SCHRIFTEINSTELLUNGEN(QString(), kGrundSchrift, 0, 0, 0, 0);
            // The line step is 1.1 times the surface's height of "X".
            const double hoehe = ziel->textHeight(QStringLiteral("X")) * 1.1;
            // Leaves a 2.5 mm margin on each side, matching the x + 2.5 start.
            const double breite = feld.widthMm() - 5.0;
            for (const QString& grund : gruende) {
                const QStringList zeilen = umbrechen(*ziel, grund, breite);
                for (int i = 0; i < zeilen.size(); ++i) {
                    // The step comes before drawing, so each reason line sits one step below the
                    // previous text.
                    zeileY += hoehe;
                    // A reason's continuation lines are indented a further 3 mm; its first line
                    // starts at the margin.
                    g.TEXT(x + 2.5f + (i > 0 ? 3.0f : 0.0f), static_cast<float>(zeileY), zeilen[i], 3, 0, 0, 2);
                }
            }
        },
    });
}

} // namespace talur
