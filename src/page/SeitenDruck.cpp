/*
 * The constructor keeps only the windows that seitenListe picks, in its order, and finds the
 * active one among them. dialog asks for a choice, and bereich and drucken both read that choice.
 * drucken asks the sheet source for a fresh target for each page, so every page runs its own job.
 */
#include "page/SeitenDruck.h"

#include "page/SeitenDatei.h"
#include "page/Seitenwahl.h"
#include "platform/core/RunError.h"
#include "platform/draw/PrinterTarget.h"

#include <algorithm>

namespace talur {

SeitenDruck::SeitenDruck(QList<DruckFenster> fenster, const QString& aktiv) {
    QStringList namen;
    for (const DruckFenster& f : fenster)
        namen << f.name;
    // seitenListe returns positions into fenster, so m_seiten holds only output pages, in print
    // order.
    for (int platz : seitenListe(namen))
        m_seiten.append(fenster[platz]);
    for (int i = 0; i < m_seiten.size(); ++i)
        if (m_seiten[i].name == aktiv) {
            // The position is 1-based to match the dialog's page numbers; it stays 0 when no page
            // carries the active name.
            m_aktuell = i + 1;
            break;
        }
}

PrintDialogChoice SeitenDruck::dialog() const {
    PrintDialogChoice wahl;
    wahl.flags = kAlleSeiten;
    wahl.minPage = 1;
    wahl.maxPage = static_cast<int>(m_seiten.size());
    wahl.fromPage = m_aktuell;
    wahl.toPage = m_aktuell;
    if (!dialogs().printDialog(wahl))
        throw runError(err::DialogCancelled);
    return wahl;
}

QList<int> SeitenDruck::bereich(const PrintDialogChoice& wahl) const {
    int von = wahl.minPage, bis = wahl.maxPage;
    // Any change to the flags means a range was chosen. Example: from 2 to 5 with three pages
    // prints pages 2 and 3 after the clamping below.
    if (wahl.flags != kAlleSeiten) {
        von = wahl.fromPage;
        bis = wahl.toPage;
    }
    // Pages that are not open are not printed.
    von = std::max(von, 1);
    bis = std::min(bis, static_cast<int>(m_seiten.size()));
    QList<int> seiten;
    for (int nummer = von; nummer <= bis; ++nummer)
        seiten.append(nummer);
    return seiten;
}

QList<int> SeitenDruck::drucken(const PrintDialogChoice& wahl, const Blattquelle& quelle) const {
    QList<int> gedruckt;
    for (int nummer : bereich(wahl)) {
        const DruckFenster& seite = m_seiten[nummer - 1];
        if (!seite.DRUCKEN)
            continue;
        // Without a source the target is null, and the page's DRUCKEN has to deal with the missing
        // sheet.
        std::unique_ptr<DrawTarget> blatt = quelle ? quelle() : nullptr;
        Druckauftrag auftrag;
        // Only a printer target gets setup, end and abort callbacks; any other target is passed on
        // bare.
        if (auto* drucker = dynamic_cast<PrinterTarget*>(blatt.get()))
            auftrag = druckauftrag(*drucker);
        else
            auftrag.ziel = blatt.get();
        // A page whose DRUCKEN returns false is left out of the result but does not stop the pages
        // after it.
        if (seite.DRUCKEN(auftrag))
            gedruckt.append(nummer);
    }
    return gedruckt;
}

} // namespace talur
