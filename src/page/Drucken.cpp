// Printing the output page on one landscape A4 sheet through the same picture routines as the screen.
#include "page/AusgabeSeite.h"
#include "page/SeitenFarben.h"
#include "page/SeitenLayout.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"

namespace talur {

using seite::vorhanden;

bool AusgabeSeite::DRUCKEN(const Druckauftrag& auftrag) { return drucken(auftrag, true, m_seitennummer); }

bool AusgabeSeite::druckblatt(const Druckauftrag& auftrag) { return drucken(auftrag, false, m_seitennummer); }

bool AusgabeSeite::druckblatt(const Druckauftrag& auftrag, int seitenNr) { return drucken(auftrag, false, seitenNr); }

bool AusgabeSeite::drucken(const Druckauftrag& auftrag, bool bildschirmNeu, int seitenNr) {
    auto pumpe = [] { eventPump().processEvents(); };
    bool beendet = false;
    // The frame numbers the printed page; the screen keeps the page it shows.
    const int gezeigt = m_seitennummer;
    m_seitennummer = seitenNr;
    ErrorRunner runner(QStringLiteral("Drucken von Seite ") + QString::number(seitenNr));
    const bool fertig = runner.run({
        [&] {
            DrawTarget& blatt = vorhanden(auftrag.ziel);
            if (auftrag.einrichten)
                auftrag.einrichten();
            blatt.setScaleMillimetres();
            m_drucker = &blatt;
        },
        [&] {
            if (m_HBOKF)
                RAHMEN(kDrucker);
        },
        [&] { pumpe(); },
        [&] {
            for (int nummer : bilderDerSeite(seitenNr)) {
                const seite::Druckversatz versatz = seite::druckversatz(nummer);
                bild(nummer, kDrucker, static_cast<float>(versatz.x), static_cast<float>(versatz.y));
                pumpe();
            }
        },
        [&] {
            m_drucker = nullptr;
            m_seitennummer = gezeigt;
            if (auftrag.beenden)
                auftrag.beenden();
            beendet = true;
        },
        [&] {
            // The printing replaced the graphic and table objects; the screen gets its own again.
            if (!bildschirmNeu)
                return;
            for (int nummer : bilderDerSeite(m_seitennummer)) {
                bild(nummer);
                pumpe();
            }
        },
    });
    m_drucker = nullptr;
    m_seitennummer = gezeigt;
    if (!fertig && !beendet && auftrag.abbrechen)
        auftrag.abbrechen();
    return fertig;
}

} // namespace talur
