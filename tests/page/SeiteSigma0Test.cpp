// A record whose σ_0 the stiffness law cannot reach: the page says so once, draws the strains, and draws
// nothing for the void ratios or the failure curves that depend on them.
#include "curves/Compression.h"
#include "graphics/clsGRAFIK.h"
#include "page/SeitenFarben.h"
#include "page/SeitenFixture.h"
#include "page/SeitenTabellen.h"

#include <cmath>

namespace talur::test {
namespace {

bool endlich(const RecordingTarget& ziel) {
    for (const Primitive& p : ziel.primitives())
        if (!std::isfinite(p.x1) || !std::isfinite(p.y1) || !std::isfinite(p.x2) || !std::isfinite(p.y2))
            return false;
    return true;
}

class SeiteSigma0 : public SeitenTest {};

TEST_F(SeiteSigma0, NoVoidRatioIsDrawnWhereTheLawCannotAnchorIt) {
    for (const int16_t EPSE : {int16_t(0), int16_t(2)}) {
        SCOPED_TRACE(EPSE);
        m_naechsteId = 1;
        for (const char* tabelle : {"E1", "E2", "E3", "A1", "G0"})
            ausfuehren(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabelle)));
        m_dialoge.clearTranscript();
        Datensatz d;
        d.SI0 = 0.0f;
        d.C1S = 1.0f;
        d.SIV = {0.2f, 0.5f};
        d.a1 = A1Zeile{true, EPSE, 1};
        anlegen(d);
        Aufzeichnungen a;
        AusgabeSeite s(m_kontext, a.flaechen());
        s.laden();

        ASSERT_EQ(m_dialoge.transcript().size(), 1) << meldungen().join('\n').toStdString();
        EXPECT_EQ(m_dialoge.transcript()[0].title, QStringLiteral("Sigma 0"));
        EXPECT_TRUE(m_dialoge.transcript()[0].text.contains(QStringLiteral("nicht auswertbar")));
        EXPECT_FALSE(s.kompression().hasVoidRatio());
        EXPECT_TRUE(endlich(a.bild(0)));
        EXPECT_TRUE(endlich(a.bild(1)));

        // Strains: the first-loading curve and its branches; void ratios: neither.
        const QList<Primitive> zweige = linienInFarbe(a.bild(0), seite::kRot);
        EXPECT_EQ(zweige.isEmpty(), EPSE == 2);
        if (EPSE == 0) {
            float xp = 0, yp = 0;
            s.grafik(11)->KOORDTRANS(s.kompression().SIG[60], s.kompression().EPSK[60], xp, yp);
            bool getroffen = false;
            for (const Primitive& l : linienInFarbe(a.bild(0), seite::kSchwarz))
                getroffen = getroffen || (std::abs(l.x2 - xp) < 1e-3 && std::abs(l.y2 - yp) < 1e-3);
            EXPECT_TRUE(getroffen) << "the strain curve is drawn";
        }

        // Picture 12 has no curves, no Coulomb lines and no legend; the tables show no Coulomb values.
        EXPECT_TRUE(linienInFarbe(a.bild(1), seite::kRot).isEmpty());
        EXPECT_TRUE(linienInFarbe(a.bild(1), seite::kBlau).isEmpty());
        EXPECT_TRUE(linienInFarbe(a.bild(1), seite::kGruen).isEmpty());
        const TabellenInhalt t17 = tabellenInhalt(17, s.daten(), s.tabellenErgebnisse());
        ASSERT_FALSE(t17.koerper.empty());
        for (const auto& zeile : t17.koerper)
            EXPECT_EQ(zeile.back().toText(), QStringLiteral("-"));
    }
}

} // namespace
} // namespace talur::test
