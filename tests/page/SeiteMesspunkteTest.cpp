// Measured compression points on picture 11: the page of a record without points stays as it was, the
// markers of points taken from the record's own curves lie on the drawn curves in every strain measure,
// in the colours of their curves, points outside the axes are left out, and the legend entry "Versuch"
// comes with the points only.
#include "curves/Compression.h"
#include "graphics/Markers.h"
#include "graphics/clsGRAFIK.h"
#include "page/SeitenFarben.h"
#include "page/SeitenFixture.h"

#include <algorithm>
#include <cmath>

namespace talur::test {
namespace {

using seite::kRot;
using seite::kSchwarz;

struct Punkt {
    float sig;
    float eps;
    int ast;
};

struct Marke {
    double x;
    double y;
};

// One primitive as text, so that two drawings compare field by field.
QString beschreibung(const Primitive& p) {
    return QStringLiteral("%1 %2 %3 %4 %5 r%6 %7 %8 c%9 s%10 w%11 m%12 f%13/%14 %15 %16 %17 %18 a%19")
        .arg(int(p.kind))
        .arg(p.x1, 0, 'g', 9)
        .arg(p.y1, 0, 'g', 9)
        .arg(p.x2, 0, 'g', 9)
        .arg(p.y2, 0, 'g', 9)
        .arg(p.radius, 0, 'g', 9)
        .arg(p.from, 0, 'g', 9)
        .arg(p.to, 0, 'g', 9)
        .arg(p.color)
        .arg(p.drawStyle)
        .arg(p.drawWidth)
        .arg(p.drawMode)
        .arg(p.fillStyle)
        .arg(p.fillColor)
        .arg(p.font.name)
        .arg(p.font.size)
        .arg(p.font.bold)
        .arg(p.text)
        .arg(p.angle);
}

QStringList zeichnung(const RecordingTarget& ziel) {
    QStringList zeilen;
    for (const Primitive& p : ziel.primitives())
        zeilen << beschreibung(p);
    return zeilen;
}

double abstandZurStrecke(const Marke& m, const Primitive& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double laenge2 = dx * dx + dy * dy;
    double t = laenge2 > 0 ? ((m.x - l.x1) * dx + (m.y - l.y1) * dy) / laenge2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(l.x1 + t * dx - m.x, l.y1 + t * dy - m.y);
}

double abstandZurKurve(const Marke& m, const QList<Primitive>& linien) {
    double kleinster = 1e9;
    for (const Primitive& l : linien)
        kleinster = std::min(kleinster, abstandZurStrecke(m, l));
    return kleinster;
}

// What picture 11 drew: the curve lines before the first marker, the circle markers of first loading
// and the triangle markers of unloading (found by their base line), in drawing order.
struct Bild11 {
    QList<Primitive> kurvenSchwarz, kurvenRot;
    std::vector<Marke> kreise, dreiecke;
    std::vector<ColorRef> kreisFarben, dreieckFarben;
};

Bild11 zerlegen(const RecordingTarget& ziel) {
    Bild11 b;
    bool markenBegonnen = false;
    for (const Primitive& p : ziel.primitives()) {
        // Markers come after every curve; a curve piece exactly as long and level as a triangle's base
        // could only be one by chance.
        const bool basis = p.kind == Primitive::Kind::Line && std::abs(p.y2 - p.y1) < 1e-9 &&
                           std::abs(p.x2 - p.x1 - 2 * kTriangleHalfBase) < 1e-6;
        if (basis) {
            markenBegonnen = true;
            b.dreiecke.push_back({(p.x1 + p.x2) / 2, p.y1 - kTriangleBase});
            b.dreieckFarben.push_back(p.color);
        } else if (p.kind == Primitive::Kind::Circle) {
            markenBegonnen = true;
            b.kreise.push_back({p.x1, p.y1});
            b.kreisFarben.push_back(p.color);
        } else if (p.kind == Primitive::Kind::Line && !markenBegonnen) {
            if (p.color == kSchwarz)
                b.kurvenSchwarz << p;
            else if (p.color == kRot)
                b.kurvenRot << p;
        }
    }
    return b;
}

class SeiteMesspunkte : public SeitenTest {
protected:
    std::unique_ptr<AusgabeSeite> laden(Aufzeichnungen& a) {
        auto s = std::make_unique<AusgabeSeite>(m_kontext, a.flaechen());
        s->setJetzt([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); });
        s->laden();
        return s;
    }

    void tabelleAnlegen() {
        ausfuehren(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS [V1] ([ID] INTEGER NOT NULL, [NR] SMALLINT, [SIG] REAL, "
            "[EPS] REAL, [AST] SMALLINT)"));
        ausfuehren(QStringLiteral("CREATE INDEX IF NOT EXISTS [V1_ID] ON [V1] ([ID], [NR])"));
    }

    void punkteSpeichern(int32_t id, const std::vector<Punkt>& punkte) {
        tabelleAnlegen();
        // Stored in reverse so that the reading order comes from NR.
        for (size_t i = punkte.size(); i-- > 0;)
            ausfuehren(QStringLiteral("INSERT INTO V1 (ID, NR, SIG, EPS, AST) VALUES (%1, %2, %3, %4, %5)")
                           .arg(id)
                           .arg(i)
                           .arg(double(punkte[i].sig), 0, 'g', 9)
                           .arg(double(punkte[i].eps), 0, 'g', 9)
                           .arg(punkte[i].ast));
    }

    void leeren() {
        m_naechsteId = 1;
        for (const char* tabelle : {"E1", "E2", "E3", "A1", "G0"})
            ausfuehren(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabelle)));
        ausfuehren(QStringLiteral("DROP TABLE IF EXISTS V1"));
        m_dialoge.clearTranscript();
    }
};

TEST_F(SeiteMesspunkte, RecordWithoutPointsDrawsThePageOfBefore) {
    for (const int16_t EPSE : {int16_t(0), int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(EPSE);
        leeren();
        Datensatz d;
        d.SIV = {0.2f, 0.5f};
        d.a1 = A1Zeile{true, EPSE, 1};
        anlegen(d);
        Datensatz anderer;
        anderer.KEN = QStringLiteral("K2");
        const int32_t andererId = anlegen(anderer);

        auto seiteZeichnen = [&] {
            Aufzeichnungen a;
            laden(a);
            std::vector<QStringList> alle{zeichnung(a.seite)};
            for (int feld = 0; feld < 5; ++feld)
                alle.push_back(zeichnung(a.bild(feld)));
            return alle;
        };
        const std::vector<QStringList> ohneTabelle = seiteZeichnen();
        ASSERT_FALSE(ohneTabelle[1].isEmpty());
        tabelleAnlegen();
        EXPECT_EQ(seiteZeichnen(), ohneTabelle) << "empty table";
        punkteSpeichern(andererId, {{0.2f, 3.0f, 0}, {0.5f, 5.0f, 1}});
        EXPECT_EQ(seiteZeichnen(), ohneTabelle) << "points of another record only";
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
    }
}

TEST_F(SeiteMesspunkte, MarkersOfPointsFromTheModelLieOnTheDrawnCurves) {
    Datensatz d;
    d.SIV = {0.5f};
    const CompressionResult r = rechnen(d);
    CollectingMessageSink sink;
    const std::optional<Branch> zweig = ENTLASTUNG(r, 0.5f, StrainMeasure::Conventional, sink);
    ASSERT_TRUE(zweig.has_value());
    std::vector<Punkt> punkte;
    for (size_t i : {0u, 3u, 10u, 25u, 40u, 60u, 80u, 100u})
        punkte.push_back({r.SIG[i], r.EPSK[i], 0});
    std::vector<size_t> entlastung{0, 5, 15, 30, zweig->stress.size() - 2};
    for (size_t k : entlastung)
        punkte.push_back({zweig->stress[k], zweig->strain[k], 1});

    for (const int16_t EPSE : {int16_t(0), int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(EPSE);
        leeren();
        d.a1 = A1Zeile{true, EPSE, 0};
        const int32_t id = anlegen(d);
        punkteSpeichern(id, punkte);
        Aufzeichnungen a;
        auto s = laden(a);
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
        const Bild11 b = zerlegen(a.bild(0));

        // One marker per point and one of each kind in the legend, drawn last.
        ASSERT_EQ(b.kreise.size(), 8u + 1u);
        ASSERT_EQ(b.dreiecke.size(), entlastung.size() + 1u);
        for (ColorRef f : b.kreisFarben)
            EXPECT_EQ(f, kSchwarz);
        for (ColorRef f : b.dreieckFarben)
            EXPECT_EQ(f, kRot);
        for (size_t i = 0; i + 1 < b.kreise.size(); ++i)
            EXPECT_LT(abstandZurKurve(b.kreise[i], b.kurvenSchwarz), 0.01) << "first loading point " << i;
        // The natural measure draws the branch as the conventional reloading shifted to its end on the
        // natural curve; a measured point converts exactly, so away from that end it lies up to about
        // 0.22 mm beside the branch here (the difference between the two grows with the strain).
        const double toleranz = EPSE == 1 ? 0.3 : 0.01;
        for (size_t i = 0; i + 1 < b.dreiecke.size(); ++i) {
            EXPECT_LT(abstandZurKurve(b.dreiecke[i], b.kurvenRot), toleranz) << "unloading point " << i;
        }

        // Each marker is where the mapping puts the point's value in the measure.
        clsGRAFIK& g = *s->grafik(11);
        const double EPORA = s->kompression().EPORA;
        auto imMass = [&](float eps) {
            switch (EPSE) {
            case 1:
                return float(-100.0 * std::log(1.0 - eps / 100.0));
            case 2:
                return float(EPORA - eps / 100.0 * (EPORA + 1.0));
            default:
                return eps;
            }
        };
        std::vector<Marke> marken(b.kreise.begin(), b.kreise.end() - 1);
        marken.insert(marken.end(), b.dreiecke.begin(), b.dreiecke.end() - 1);
        for (size_t i = 0; i < punkte.size(); ++i) {
            float xp = 0, yp = 0;
            g.KOORDTRANS(punkte[i].sig, imMass(punkte[i].eps), xp, yp);
            EXPECT_NEAR(marken[i].x, xp, 1e-3) << "point " << i;
            EXPECT_NEAR(marken[i].y, yp, 1e-3) << "point " << i;
        }
    }
}

TEST_F(SeiteMesspunkte, PointsOutsideTheAxesAreLeftOutAndTheLegendStays) {
    Datensatz d; // σ from 0.01 to 1 MN/m², strains down from 0 %
    d.a1 = A1Zeile{true, 0, 0};
    const int32_t id = anlegen(d);
    const CompressionResult r = rechnen(d);
    punkteSpeichern(id, {{0.5f, r.EPSK[50], 0},
                         {1.6f, r.EPSK[100], 0}, // beyond σ max
                         {0.5f, -3.0f, 1},       // swelling above the strain axis' start
                         {0.3f, r.EPSK[30], 1},
                         {-0.2f, r.EPSK[10], 0}, // left of the stress axis
                         {0.7f, 95.0f, 0}});     // far below the curves
    ausfuehren(QStringLiteral("INSERT INTO V1 (ID, NR, SIG, EPS, AST) VALUES (%1, 9, NULL, 2, 0)").arg(id));
    Aufzeichnungen a;
    auto s = laden(a);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
    const Bild11 b = zerlegen(a.bild(0));
    ASSERT_EQ(b.kreise.size(), 2u);   // the one inside and the legend's
    ASSERT_EQ(b.dreiecke.size(), 2u); // the one inside and the legend's
    const QRectF kasten = s->grafik(11)->plotBox();
    for (const Marke& m : {b.kreise[0], b.dreiecke[0], b.kreise[1], b.dreiecke[1]})
        EXPECT_TRUE(kasten.contains(m.x, m.y)) << m.x << " " << m.y;
    float xp = 0, yp = 0;
    s->grafik(11)->KOORDTRANS(0.3f, r.EPSK[30], xp, yp);
    EXPECT_NEAR(b.dreiecke[0].x, xp, 1e-4);
    EXPECT_NEAR(b.dreiecke[0].y, yp, 1e-4);
    EXPECT_TRUE(gezeigteTexte(a.bild(0)).contains(QStringLiteral("Versuch")));
}

TEST_F(SeiteMesspunkte, LegendComesWithPointsTheMeasureCanShow) {
    struct Fall {
        const char* name;
        int16_t EPSE;
        bool ohneAnker; // σ_0 where the law cannot be evaluated: no void ratios
        std::vector<Punkt> punkte;
        size_t kreise, dreiecke; // legend included
        bool legende;
    } faelle[] = {
        {"no points", 0, false, {}, 0, 0, false},
        {"first loading only", 0, false, {{0.4f, 6.0f, 0}}, 2, 0, true},
        {"unloading only", 1, false, {{0.4f, 6.0f, 1}}, 0, 2, true},
        {"both", 2, false, {{0.4f, 6.0f, 0}, {0.3f, 5.0f, 1}}, 2, 2, true},
        {"void ratio without anchor", 2, true, {{0.4f, 6.0f, 0}, {0.3f, 5.0f, 1}}, 0, 0, false},
        {"strains without anchor", 0, true, {{0.4f, 6.0f, 0}}, 2, 0, true},
        {"natural measure of 100 % and more", 1, false, {{0.4f, 100.0f, 0}, {0.5f, 130.0f, 1}}, 0, 0, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leeren();
        Datensatz d;
        d.SIV = {0.5f};
        if (fall.ohneAnker) {
            d.SI0 = 0.0f;
            d.C1S = 1.0f;
        }
        d.a1 = A1Zeile{true, fall.EPSE, 0};
        const int32_t id = anlegen(d);
        punkteSpeichern(id, fall.punkte);
        Aufzeichnungen a;
        laden(a);
        const Bild11 b = zerlegen(a.bild(0));
        EXPECT_EQ(b.kreise.size(), fall.kreise);
        EXPECT_EQ(b.dreiecke.size(), fall.dreiecke);
        EXPECT_EQ(gezeigteTexte(a.bild(0)).contains(QStringLiteral("Versuch")), fall.legende)
            << gezeigteTexte(a.bild(0)).join(" | ").toStdString();
        for (const QString& m : meldungen())
            EXPECT_TRUE(m.startsWith(QStringLiteral("Sigma 0"))) << m.toStdString();
    }
}

TEST_F(SeiteMesspunkte, ThePrintedSheetShowsThePointsWhereTheScreenDoes) {
    Datensatz d;
    d.SIV = {0.5f};
    const int32_t id = anlegen(d);
    const CompressionResult r = rechnen(d);
    punkteSpeichern(id,
                    {{r.SIG[20], r.EPSK[20], 0}, {r.SIG[70], r.EPSK[70], 0}, {0.3f, r.EPSK[30] + 1.0f, 1}});
    Aufzeichnungen a;
    auto s = laden(a);
    RecordingTarget blatt(297, 210);
    blatt.setKind(TargetKind::Printer);
    Druckauftrag auftrag;
    auftrag.ziel = &blatt;
    ASSERT_TRUE(s->druckblatt(auftrag));
    const Bild11 bildschirm = zerlegen(a.bild(0));
    const Bild11 gedruckt = zerlegen(blatt);
    ASSERT_EQ(bildschirm.kreise.size(), 3u);
    ASSERT_EQ(gedruckt.kreise.size(), bildschirm.kreise.size());
    ASSERT_EQ(gedruckt.dreiecke.size(), bildschirm.dreiecke.size());
    // The sheet holds the picture at its place on the page: every marker moved by the same amount, the
    // points still on the printed curve.
    const double dx = gedruckt.kreise[0].x - bildschirm.kreise[0].x;
    const double dy = gedruckt.kreise[0].y - bildschirm.kreise[0].y;
    EXPECT_GT(dx, 5.0);
    EXPECT_GT(dy, 5.0);
    for (size_t i = 0; i < gedruckt.kreise.size(); ++i) {
        EXPECT_NEAR(gedruckt.kreise[i].x, bildschirm.kreise[i].x + dx, 1e-3);
        EXPECT_NEAR(gedruckt.kreise[i].y, bildschirm.kreise[i].y + dy, 1e-3);
    }
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LT(abstandZurKurve(gedruckt.kreise[i], gedruckt.kurvenSchwarz), 0.01);
    EXPECT_NEAR(gedruckt.dreiecke[0].x, bildschirm.dreiecke[0].x + dx, 1e-3);
    EXPECT_NEAR(gedruckt.dreiecke[0].y, bildschirm.dreiecke[0].y + dy, 1e-3);
    EXPECT_TRUE(gezeigteTexte(blatt).contains(QStringLiteral("Versuch")));
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

} // namespace
} // namespace talur::test
