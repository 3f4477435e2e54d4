// Picture 11: the compression curves, stress against strain or void ratio, with the unloading branches
// and the record's measured points.
#include "graphics/clsGRAFIK.h"
#include "page/AusgabeSeite.h"
#include "page/BildGrafik.h"
#include "page/SeitenFarben.h"
#include "page/SeitenLayout.h"
#include "page/SeitenMesspunkte.h"
#include "platform/core/ErrorRunner.h"
#include "records/RunContext.h"
#include "records/clsDATEN.h"

#include <optional>

namespace talur {

using seite::g0Zeile;
using seite::kurve;
using seite::vorhanden;

namespace {

void achsen11(clsGRAFIK& g, int16_t EPSE) {
    g.setEBOXMIN(0);
    g.setEBOXMAX(-1);
    g.setEAXEX(-1);
    g.setESKTX(0);
    g.setELXMIN({0, 0.2, 0.4, 0.6, 0.8, 1, 2, 4, 6, 8, 10});
    g.setELXDIFF({0.2, 0.4, 0.6, 0.8, 1, 2, 4, 6, 8, 10});
    const std::vector<int> xTicks{2, 4, 3, 4, 5, 4, 4, 3, 4, 5};
    g.setELXIT(xTicks);
    g.setELXGIT(std::vector<int>(10, 1));
    g.setELXZL(xTicks);
    g.setETEXTX(QStringLiteral("{g,1}s' [MN/m²]"));
    g.setESKZX(QStringLiteral("#0.0"));
    g.setEBOYMIN(-1);
    g.setEBOYMAX(-1);
    g.setEAXEY(1);
    g.setESKTY(0);
    g.setELYMIN({0,  0.2, 0.4, 0.5, 0.6, 0.8, 1,  1.1, 1.2, 1.4, 1.5, 1.6, 1.8, 2,  3, 4,
                 5,  10,  15,  20,  25,  30,  35, 40,  45,  50,  60,  70,  80,  90, 100});
    g.setELYDIFF({0.2, 0.4, 0.5, 0.6, 0.8, 1,  1.1, 1.2, 1.4, 1.5, 1.6, 1.8, 2,  3,  4,
                  5,   10,  15,  20,  25,  30, 35,  40,  45,  50,  60,  70,  80, 90, 100});
    const std::vector<int> yTicks{2, 4, 5, 3, 4, 5, 1, 4, 7, 5, 4, 2, 2, 3, 4,
                                  5, 5, 3, 4, 5, 6, 7, 4, 3, 5, 3, 7, 4, 6, 5};
    g.setELYIT(yTicks);
    g.setELYGIT(std::vector<int>(30, 1));
    g.setELYZL(yTicks);
    switch (EPSE) {
    case 0: g.setETEXTY(QStringLiteral("{g,1}e [%]")); break;
    case 1: g.setETEXTY(QStringLiteral("{g,1}e' [%]")); break;
    case 2: g.setETEXTY(QStringLiteral("e [-]")); break;
    default: break;
    }
    g.setESKZY(QStringLiteral("#0.0"));
    g.setEPTYP(0);
}

void standardwerte(clsDATEN& g0, const Selection& bild11) {
    g0.DVTI(QStringLiteral("OX"), 1, bild11);
    // A reset derives the scale again (MX, MY 0); a scale kept from another strain measure would put the
    // curves outside the plot.
    seite::g0Setzen(g0, bild11,
                    {{"RL", 10.0f},
                     {"RR", 4.5f},
                     {"RO", 10.0f},
                     {"RU", 4.0f},
                     {"MYMX", 0.0f},
                     {"XMIN", 0.0f},
                     {"MX", 0.0f},
                     {"MY", 0.0f}});
}

// The series of the strain measure: conventional strain, natural strain in %, void ratio; none for
// another choice.
std::optional<std::vector<float>> reihe(const CompressionResult& r, int16_t EPSE) {
    switch (EPSE) {
    case 0: return r.EPSK;
    case 1: {
        std::vector<float> prozent = r.EPSN;
        for (float& wert : prozent)
            wert *= 100.0f;
        return prozent;
    }
    case 2:
        // Without an anchor there is no void ratio curve; the computation said so.
        if (!r.hasVoidRatio())
            return std::nullopt;
        return r.EPOR;
    default: return std::nullopt;
    }
}

} // namespace

void AusgabeSeite::BILD11(int16_t ziel, float EXDL, float EYDO) {
    zeichneBild11(zielFuer(ziel, static_cast<int>(seite::Bildfeld::BILD11)), ziel == kDrucker, EXDL, EYDO);
}

void AusgabeSeite::zeichneBild11(DrawTarget* ziel, bool drucker, float EXDL, float EYDO) {
    const Selection bild11 = g0Zeile(11);
    const seite::BildRechteck& feld = seite::bildfeld(seite::Bildfeld::BILD11);
    int16_t EPSE = 0;
    float SIMAX = 0;
    clsGRAFIK* g = nullptr;
    ErrorRunner runner(QStringLiteral("Bild 11"));
    runner.run({
        [&] { g = seite::neuZeichnen(ziel, drucker, m_grafik11, m_kontext); },
        [&] {
            if (m_BONEU)
                standardwerte(vorhanden(m_g0.get()), bild11);
        },
        [&] {
            vorhanden(m_a1.get()).DTVI(QStringLiteral("EPSE"), EPSE);
            // Strains grow downwards, void ratios upwards.
            vorhanden(m_g0.get()).DVTI(QStringLiteral("OY"), EPSE == 2 ? 1 : -1, bild11);
        },
        [&] { vorhanden(m_e2.get()).DTVS(QStringLiteral("SIMAX"), SIMAX); },
        [&] { seite::grafikPlatzieren(vorhanden(g), m_daten.ID, 11, ziel, drucker, feld, EXDL, EYDO); },
        [&] { achsen11(vorhanden(g), EPSE); },
        [&] { seite::grafikTitel(vorhanden(g), QStringLiteral("Kompressionskurven")); },
        [&] {
            m_kompressionGueltig = false;
            m_kompression = withRunErrors([&] { return KOMPRESSION(kompressionsEingabe(SIMAX), m_meldungen); });
            m_kompressionGueltig = true;
        },
        [&] {
            // Without a computed result there is nothing to draw (the failure was reported above).
            if (!m_kompressionGueltig)
                return;
            clsGRAFIK& gr = vorhanden(g);
            const std::optional<std::vector<float>> daten = reihe(m_kompression, EPSE);
            if (!daten)
                return;
            gr.SKALEN(-1, m_kompression.SIG, *daten);
            gr.LINIENEINSTELLUNGEN(0, 0.3f, seite::kSchwarz);
            kurve(gr, m_kompression.SIG, *daten);
        },
        [&] { vorhanden(m_g0.get()).DTVS(QStringLiteral("XMAX"), m_XMAX11, bild11); },
        [&] { vorhanden(g).LINIENEINSTELLUNGEN(0, 0, seite::kRot); },
        [&] {
            if (!m_kompressionGueltig)
                return;
            clsGRAFIK& gr = vorhanden(g);
            const StrainMeasure mass = EPSE == 1 ? StrainMeasure::Natural : StrainMeasure::Conventional;
            // Reports "Sigma max (...) muß größer oder gleich Sigma v (...) sein." at the stop.
            const UnloadingBranches zweige =
                withRunErrors([&] { return unloadingBranches(m_kompression, m_daten.SIV, mass, m_meldungen); });
            for (const BranchRow& zeile : zweige.rows) {
                if (!zeile.branch || EPSE < 0 || EPSE > 2 || (EPSE == 2 && !m_kompression.hasVoidRatio()))
                    continue;
                kurve(gr, zeile.branch->stress, EPSE == 2 ? zeile.branch->voidRatio : zeile.branch->strain);
            }
        },
        [&] {
            // The record's measured points over the curves, where the chosen measure has a curve; drawn
            // after the branches so that no curve covers a marker. The axes stay those of the curves.
            if (!m_kompressionGueltig || !reihe(m_kompression, EPSE))
                return;
            const std::vector<Messpunkt> punkte = messpunkteLesen(m_kontext.cnnX, m_daten.ID);
            messpunkteZeichnen(vorhanden(g), punkte, EPSE, m_kompression);
        },
        [&] { g = nullptr; },
    });
}

} // namespace talur
