// Pictures 13 to 19: the seven parameter tables in the three table boxes of the page.
#include "graphics/clsTABELLE.h"
#include "page/AusgabeSeite.h"
#include "page/SeitenFarben.h"
#include "page/SeitenLayout.h"
#include "page/TabellenSpalten.h"
#include "platform/core/ErrorRunner.h"

namespace talur {

using seite::vorhanden;

namespace {

// Tables 13, 15 and 17 open their boxes; the others are drawn beside them.
bool ersteImFeld(int bild) {
    return seite::bildfeldVon(bild - 1) != seite::bildfeldVon(bild);
}

} // namespace

void AusgabeSeite::tabelle(int bild, int16_t ziel, float EXDL, float EYDO) {
    zeichneTabelle(bild, zielFuer(ziel, static_cast<int>(seite::bildfeldVon(bild))), ziel == kDrucker, EXDL, EYDO);
}

void AusgabeSeite::zeichneTabelle(int bild, DrawTarget* ziel, bool drucker, float EXDL, float EYDO) {
    const seite::BildRechteck& feld = seite::bildfeld(seite::bildfeldVon(bild));
    std::unique_ptr<clsTABELLE>& platz = m_tabellen[static_cast<size_t>(bild - 13)];
    clsTABELLE* t = nullptr;
    TabellenInhalt inhalt;
    ErrorRunner runner(QStringLiteral("Bild ") + QString::number(bild));
    runner.run({
        [&] {
            vorhanden(ziel);
            // The first table of a box wipes it: a redraw (after printing, after scrolling) would
            // otherwise draw every line and letter a second time over the first.
            if (!drucker && ersteImFeld(bild))
                ziel->clear();
        },
        [&] {
            platz = std::make_unique<clsTABELLE>();
            t = platz.get();
        },
        [&] {
            clsTABELLE& tab = vorhanden(t);
            tab.setEOBJEKT(ziel);
            tab.setEXDL(drucker ? static_cast<float>(feld.leftMm()) + EXDL : 0.0f);
            tab.setEYDO(drucker ? static_cast<float>(feld.topMm()) + EYDO : 0.0f);
        },
        [&] {
            // On the printer too, so the sheet shows the rows scrolled into view.
            if (bild == 17)
                vorhanden(t).setEYBALKEN(m_flaechen.vscBILD15);
        },
        [&] {
            inhalt = tabellenInhalt(bild, m_daten, tabellenErgebnisse());
            clsTABELLE& tab = vorhanden(t);
            tab.setERZ(1.5f);
            if (inhalt.ERL)
                tab.setERL(*inhalt.ERL);
            tab.setERO(inhalt.ERO);
            if (inhalt.ERU)
                tab.setERU(*inhalt.ERU);
        },
        [&] { spaltenEinstellen(vorhanden(t), inhalt, 1.5f); },
        [&] {
            clsTABELLE& tab = vorhanden(t);
            const clsTABELLE::Inhalt kopf = spaltenweise(inhalt.kopf, inhalt.spalten());
            const clsTABELLE::Inhalt koerper = spaltenweise(inhalt.koerper, inhalt.spalten());
            tab.LINIENEINSTELLUNGEN(0, 0, seite::kSchwarz);
            tab.SCHRIFTEINSTELLUNGEN(QString(), 0, 0, 0, 0, 0);
            tab.TABELLE(kopf, 0);
            tab.TABELLE(koerper, 1);
        },
        [&] {
            if (inhalt.titel.isEmpty())
                return;
            clsTABELLE& tab = vorhanden(t);
            tab.SCHRIFTEINSTELLUNGEN(QString(), 9, -1, 0, 0, 0);
            tab.TITEL(inhalt.titel);
        },
    });
}

} // namespace talur
