// The page frame: header and footer of the output page through the header/footer object.
#include "page/AusgabeSeite.h"
#include "page/SeitenFarben.h"
#include "page/clsKOPFFUSS.h"
#include "platform/core/ErrorRunner.h"
#include "records/RunContext.h"

namespace talur {

using seite::vorhanden;

// On the printer the sheet serves as both drawing target and frame.
void AusgabeSeite::RAHMEN(int16_t ziel) {
    if (ziel == kDrucker) {
        zeichneRahmen(m_drucker, m_drucker, true);
        return;
    }
    // On screen the frame surface is used when there is one, otherwise the page surface itself.
    zeichneRahmen(m_flaechen.seite, m_flaechen.rahmen ? m_flaechen.rahmen : m_flaechen.seite, false);
}

void AusgabeSeite::zeichneRahmen(DrawTarget* ziel, const DrawTarget* rahmen, bool drucker) {
    clsKOPFFUSS* kf = nullptr;
    // The time is taken once, so the date and clock time in header and footer come from the same
    // instant; m_jetzt, when set, supplies it instead of the system clock.
    const QDateTime jetzt = m_jetzt ? m_jetzt() : QDateTime::currentDateTime();
    ErrorRunner runner(QStringLiteral("Kopffusszeile"));
    // The steps run in this order under one ErrorRunner named Kopffusszeile. Each later step
    // reaches the object through vorhanden, so a missing object raises "object not set".
    runner.run({
        [&] { kf = seite::neuZeichnen(ziel, drucker, m_kopffuss); },
        [&] { vorhanden(kf).AUSGABEOBJEKT(vorhanden(rahmen), vorhanden(ziel)); },
        [&] {
            clsKOPFFUSS& k = vorhanden(kf);
            k.setBEARBEITER(m_kontext.BEARBEITER());
            k.setCOPYRIGHT(m_version.copyright);
            k.setEBOKFS(m_HBOKFS);
            k.setKENNZEICHNUNG(m_daten.KEN);
            k.setDATUM(jetzt.date());
            // The page's texts stay German like its tables; the date is written the way the user reads dates.
            k.setDATUMSSPRACHE(static_cast<int16_t>(m_kontext.SPRACHE()));
            k.setKOMMENTAR(m_daten.KOM);
        },
        [&] {
            clsKOPFFUSS& k = vorhanden(kf);
            // The margin with no side named is set to 15 first; only on screen are top and bottom
            // then set to 7.5.
            k.RANDABSTAND(QString(), 15.0f);
            if (!drucker) {
                k.RANDABSTAND(QStringLiteral("oben"), 7.5f);
                k.RANDABSTAND(QStringLiteral("unten"), 7.5f);
            }
        },
        [&] {
            clsKOPFFUSS& k = vorhanden(kf);
            // Page number and page count are narrowed to 16 bits for the header object.
            k.setSEITE(static_cast<int16_t>(m_seitennummer));
            k.setSEITENANZAHL(static_cast<int16_t>(seitenanzahl()));
        },
        [&] {
            clsKOPFFUSS& k = vorhanden(kf);
            k.setPROGRAMMIERER(m_version.programmierer);
            k.setPROJEKT(m_kontext.PROJEKT());
            k.setUEBERSCHRIFT(m_version.produktname);
            k.setUHRZEIT(jetzt.time());
        },
        [&] { vorhanden(kf).KOPFFUSSZEILE(); },
    });
}

} // namespace talur
