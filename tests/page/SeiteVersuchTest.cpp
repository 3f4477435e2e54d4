// The second output page of a record with test data: the e–log σ′ diagram with the Casagrande construction,
// the tables of the evaluation, its frame "Seite 2/2", printing it; and a record without test data, whose
// single page stays as it was.
#include "page/SeitenFixture.h"
#include "page/SeitenLayout.h"
#include "page/WordUebertragung.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Variant.h"
#include "platform/draw/PictureBox.h"
#include "records/Scherversuche.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTabBar>
#include <cmath>

namespace talur::test {
namespace {

// kBlau and kDunkelgruen are compared exactly with Primitive::color: the Casagrande construction
// is looked for in kBlau and the virgin line in kDunkelgruen. kGestrichelt is compared with
// drawStyle to tell dashed lines from solid ones.
constexpr ColorRef kBlau = 0xFF0000;
constexpr ColorRef kDunkelgruen = 0x008000;
constexpr int kGestrichelt = 1;

// Oedometer points on a bilinear e–log σ′ line whose break lies between two points, from the void ratio
// at zero strain that the record anchors, with an unloading branch from the largest stress; shear tests on
// c′ = 20 kN/m², φ′ = 25° (peak) and two residual points, too few for a line.
struct Versuch {
    // eStart stays 0 until the fixture's SetUp sets it, and oedometer() reads it, so points made
    // before SetUp would be anchored at a void ratio of zero.
    double eStart = 0;
    // Stress i of the loading branch is sigma0 · ratio^i for i = 0..11. A breakStep of 5.5 puts
    // the change of slope halfway between the points with i = 5 and i = 6, so no measured point
    // lies on the break itself.
    double sigma0 = 0.01, ratio = 1.5, breakStep = 5.5;
    // Cr is the slope before the break and Cc the slope after it, both per decade of stress. Cs is
    // the swelling slope of the unloading branch. The page tables are expected to show Cc and Cs
    // as "0,400" and "0,060".
    double Cr = 0.04, Cc = 0.4, Cs = 0.06;

    // Example: 0.01 · 1.5^5.5 = 0.01 · 7.594 · 1.225 ≈ 0.0930, which lies between the loading
    // stresses 0.0759 and 0.1139.
    double sigmaBreak() const { return sigma0 * std::pow(ratio, breakStep); }
    // The line is bilinear in x = log10(σ/sigma0). Up to xb it falls by Cr per decade. Beyond xb
    // it continues from its value at the break with slope Cc, so both pieces meet at xb. At σ =
    // sigma0, x = 0 and e = eStart.
    double e(double sigma) const {
        const double x = std::log10(sigma / sigma0), xb = std::log10(sigmaBreak() / sigma0);
        return x <= xb ? eStart - Cr * x : eStart - Cr * xb - Cc * (x - xb);
    }
    // Converts a void ratio to a strain in percent relative to the void ratio at zero strain.
    // Example: with eStart = 1 and e = 0.9 the strain is 0.1 / 2 · 100 = 5.
    float eps(double e) const { return float((eStart - e) / (1.0 + eStart) * 100.0); }

    // The loading points have AST 0 and the unloading points AST 1. The test of the tables counts
    // 11 first-loading steps and 2 unloading steps from these 14 points.
    std::vector<Messpunkt> oedometer() const {
        std::vector<Messpunkt> p;
        double sigma = sigma0;
        for (int i = 0; i < 12; ++i, sigma *= ratio)
            p.push_back({float(sigma), eps(e(float(sigma))), 0});
        // Unloading starts from the stored float of the last loading stress, 0.01 · 1.5^11 ≈
        // 0.865.
        const double top = p.back().sig, eTop = e(top);
        // Each unloading step quarters the stress: 0.216, then 0.054. The next value, 0.0135,
        // fails the 0.05 bound, so exactly two unloading points are made. Each one swells by Cs
        // per decade from eTop, so e rises as σ falls.
        for (double down = top / 4; down > 0.05; down /= 4)
            p.push_back({float(down), eps(eTop + Cs * std::log10(top / down)), 1});
        return p;
    }
    // There are four peak points (ART 0) on τ = 0.02 + σ · tan 25°, a line through all four. The
    // two residual points (ART 1) are one fewer than the three that the page requires for a
    // residual line.
    static std::vector<Scherpunkt> scher() {
        std::vector<Scherpunkt> p;
        for (const float sig : {0.1f, 0.2f, 0.3f, 0.4f})
            p.push_back({sig, float(0.02 + sig * std::tan(25.0 * M_PI / 180.0)), 0});
        p.push_back({0.1f, 0.03f, 1});
        p.push_back({0.3f, 0.08f, 1});
        return p;
    }
};

// Fixture for pages of a record with test data. It anchors the generated oedometer points at the
// void ratio that the evaluation computes.
class SeiteVersuch : public SeitenTest {
protected:
    void SetUp() override {
        SeitenTest::SetUp();
        // The void ratio comes from evaluating a default record. This way the strains made by
        // oedometer() refer to the same void ratio at zero strain as the page's own evaluation.
        m_versuch.eStart = rechnen(Datensatz{}).EPORA;
    }

    // The Aufzeichnungen is declared before the page in every test, so the recording surfaces are
    // destroyed after the page that draws on them.
    std::unique_ptr<AusgabeSeite> laden(Aufzeichnungen& a) {
        auto s = std::make_unique<AusgabeSeite>(m_kontext, a.flaechen());
        // The page's clock is pinned, so any time it prints is the same on every run.
        s->setJetzt([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); });
        s->laden();
        return s;
    }

    // Stores one row per point, with NR equal to its index in the vector. The tables are created
    // first, which matters after a test has dropped them. Nine significant digits ('g', 9) are
    // enough for a float to read back as the same value.
    void speichern(int32_t id, const std::vector<Messpunkt>& v1, const std::vector<Scherpunkt>& v2) {
        messpunkteTabelleAnlegen(m_kontext.cnnX);
        scherpunkteTabelleAnlegen(m_kontext.cnnX);
        for (size_t i = 0; i < v1.size(); ++i)
            ausfuehren(QStringLiteral("INSERT INTO V1 (ID, NR, SIG, EPS, AST) VALUES (%1, %2, %3, %4, %5)")
                           .arg(id)
                           .arg(i)
                           .arg(double(v1[i].sig), 0, 'g', 9)
                           .arg(double(v1[i].eps), 0, 'g', 9)
                           .arg(v1[i].ast));
        for (size_t i = 0; i < v2.size(); ++i)
            ausfuehren(QStringLiteral("INSERT INTO V2 (ID, NR, SIG, TAU, ART) VALUES (%1, %2, %3, %4, %5)")
                           .arg(id)
                           .arg(i)
                           .arg(double(v2[i].sig), 0, 'g', 9)
                           .arg(double(v2[i].tau), 0, 'g', 9)
                           .arg(v2[i].art));
    }

    // Creates a record with two preloading stresses and stores the full oedometer series and the
    // shear series for it. It returns the record's id.
    int32_t mitVersuchen() {
        Datensatz d;
        d.SIV = {0.2f, 0.5f};
        const int32_t id = anlegen(d);
        speichern(id, m_versuch.oedometer(), Versuch::scher());
        return id;
    }

    Versuch m_versuch;
};

// Keeps only what was drawn since the surface was last cleared, filtered by kind and exact colour.
// Drawing order is kept, so element [0] is the first one drawn. The Casagrande test relies on this
// to pick the construction's markers ahead of the legend's.
QList<Primitive> vonArt(const RecordingTarget& ziel, Primitive::Kind art, ColorRef farbe) {
    QList<Primitive> liste;
    for (const Primitive& p : seitDemLoeschen(ziel))
        if (p.kind == art && p.color == farbe)
            liste << p;
    return liste;
}

// Gives the perpendicular distance from (x, y) to the infinite line through the segment, computed
// as the cross product divided by the segment length. Example: for the segment (0,0)–(10,0) and
// the point (3,4), the result is |0 − 10·4| / 10 = 4. A zero-length segment divides by zero.
double abstand(const Primitive& linie, double x, double y) {
    const double dx = linie.x2 - linie.x1, dy = linie.y2 - linie.y1;
    return std::abs(dy * (x - linie.x1) - dx * (y - linie.y1)) / std::hypot(dx, dy);
}

// Centre of the drawn text that shows `gezeigt` (unrotated, one segment).
std::optional<double> textMitte(const RecordingTarget& ziel, const QString& gezeigt) {
    // Only the first unrotated text whose shown string matches is used. Its centre is its start x
    // plus half the width that RecordingTarget computes for its font.
    for (const Primitive& p : ziel.texts())
        if (p.shown == gezeigt && p.angle == 0)
            return p.x1 + RecordingTarget::textWidthFor(p.font, p.text) / 2.0;
    return std::nullopt;
}

// Something is drawn: a dark pixel.
bool tinte(const QImage& bild) {
    // The image is converted to 8-bit grey. Any value below 100 of 255 counts as ink, and the
    // search stops at the first such pixel.
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grau.height(); ++y)
        for (int x = 0; x < grau.width(); ++x)
            if (grau.constScanLine(y)[x] < 100)
                return true;
    return false;
}

// The page starts on page 1 of 2. Its evaluation boxes stay empty until page 2 is shown.
TEST_F(SeiteVersuch, TheSecondPageHoldsTheTablesOfTheEvaluation) {
    mitVersuchen();
    Aufzeichnungen a;
    auto s = laden(a);
    EXPECT_EQ(s->seitenanzahl(), 2);
    EXPECT_EQ(s->seitennummer(), 1);
    EXPECT_TRUE(gezeigteTexte(a.seite).contains(QStringLiteral("Seite 1/2")));
    EXPECT_TRUE(seitDemLoeschen(a.versuchsbild(0)).isEmpty()) << "page 2 is drawn only when it is shown";

    // zeigeSeite reports whether the page could switch. The frame texts read next must then name
    // page 2.
    ASSERT_TRUE(s->zeigeSeite(2));
    EXPECT_EQ(s->seitennummer(), 2);
    const QStringList rahmen = gezeigteTexte(a.seite);
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Seite 2/2"))) << rahmen.join(" | ").toStdString();
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Datensatz K1")));

    // The left table lists the load steps. "0,010" and "0,015" are the first two loading stresses,
    // written with a decimal comma and three decimals.
    const QStringList links = gezeigteTexte(a.versuchsbild(1));
    for (const char* text : {"Steifemoduln je Laststufe", "Stufe", "Versuch", "Gesetz", "1–2", "12–13", "Erst", "Ent",
                             "Scherversuche", "Spitze", "Rest", "0,010", "0,015"})
        EXPECT_TRUE(links.contains(QString::fromUtf8(text))) << text << ": " << links.join(" | ").toStdString();
    // 11 first-loading steps and 2 unloading steps, each measured and from the law.
    EXPECT_EQ(links.count(QStringLiteral("Erst")), 11);
    // The 12 loading points give steps 1–2 to 11–12, which are the 11 "Erst" rows. The step 12–13
    // from the last loading point to the first unloading point and the step 13–14 are the 2 "Ent"
    // rows.
    EXPECT_EQ(links.count(QStringLiteral("Ent")), 2);

    // The right table is expected to show the SIV values 0.2 and 0.5, Cc and Cs, the peak c′ and
    // φ′, and the note that 2 residual points are too few.
    const QStringList rechts = gezeigteTexte(a.versuchsbild(2));
    for (const char* text : {"Vorbelastung", "Casagrande", "Pacheco Silva", "Becker (Arbeit)", "σv Datensatz 1", "0,200",
                             "σv Datensatz 2", "0,500", "Kompressionsbeiwerte", "0,400", "0,060",
                             "Coulombsche Parameter der Versuche", "20,0", "25,0", "Nicht ermittelt",
                             "Rest: fewer than 3 points (2)"})
        EXPECT_TRUE(rechts.contains(QString::fromUtf8(text))) << text << ": " << rechts.join(" | ").toStdString();
    // No message boxes may have been raised while loading or switching the page.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(SeiteVersuch, TheDiagramDrawsTheCasagrandeConstruction) {
    mitVersuchen();
    Aufzeichnungen a;
    auto s = laden(a);
    ASSERT_TRUE(s->zeigeSeite(2));
    const RecordingTarget& d = a.versuchsbild(0);
    const QStringList texte = gezeigteTexte(d);
    EXPECT_TRUE(texte.contains(QStringLiteral("Kompressionsversuch: e-log σ'")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Tangente, Horizontale")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Erstbelastungsgerade")));

    // The construction's markers come before the legend's: the point of largest curvature and σ′p.
    const QList<Primitive> kreise = vonArt(d, Primitive::Kind::Circle, kBlau);
    const QList<Primitive> quadrate = vonArt(d, Primitive::Kind::FilledBox, kBlau);
    ASSERT_FALSE(kreise.isEmpty());
    ASSERT_FALSE(quadrate.isEmpty());
    const double px = kreise[0].x1, py = kreise[0].y1;
    // The σ′p marker is a filled box, so its position is taken as the midpoint of its corners.
    const double sx = (quadrate[0].x1 + quadrate[0].x2) / 2, sy = (quadrate[0].y1 + quadrate[0].y2) / 2;
    EXPECT_GT(sx - px, 1.0) << "σ′p lies right of the point of largest curvature";

    // Each blue line is sorted into the first shape it fits, in the order of the else-if chain. A
    // dashed line through the point is therefore checked as the horizontal before it is checked as
    // the tangent.
    const QList<Primitive> blau = vonArt(d, Primitive::Kind::Line, kBlau);
    bool horizontale = false, tangente = false, halbierende = false, senkrechte = false;
    for (const Primitive& l : blau) {
        const bool gestrichelt = l.drawStyle == kGestrichelt;
        // The horizontal is dashed, starts at the point and keeps the point's y at both ends.
        if (gestrichelt && std::abs(l.y1 - py) < 1e-3 && std::abs(l.y2 - py) < 1e-3 && std::abs(l.x1 - px) < 1e-3)
            horizontale = true;
        else if (gestrichelt && std::abs(l.x1 - l.x2) > 1.0 && std::abs(l.y1 - l.y2) > 1.0 && abstand(l, px, py) < 1e-2)
            tangente = true;
        else if (gestrichelt && std::abs(l.x1 - sx) < 1e-3 && std::abs(l.x2 - sx) < 1e-3 && l.y2 > sy + 1.0)
            senkrechte = true;
        else if (!gestrichelt && std::hypot(l.x1 - px, l.y1 - py) < 1e-2 && std::hypot(l.x2 - sx, l.y2 - sy) < 1e-2)
            halbierende = true;
    }
    // Each element of the construction must have been found at least once among the blue lines.
    EXPECT_TRUE(horizontale);
    EXPECT_TRUE(tangente);
    EXPECT_TRUE(halbierende) << "the bisector runs from the point to σ′p";
    // y grows downward on the recording, so a vertical whose end lies more than 1 mm below σ′p
    // runs down toward the stress axis.
    EXPECT_TRUE(senkrechte) << "σ′p is marked down to the stress axis";
    // The virgin line is the first dark-green line drawn. σ′p must lie within 0.01 of its infinite
    // extension.
    const QList<Primitive> gerade = vonArt(d, Primitive::Kind::Line, kDunkelgruen);
    ASSERT_FALSE(gerade.isEmpty());
    EXPECT_LT(abstand(gerade[0], sx, sy), 1e-2) << "σ′p lies on the virgin line";

    // The label names σ′p, and the marker stands at that stress on the logarithmic axis.
    QString wert;
    // The pattern needs exactly three decimals after a comma and the unit MN/m². If several texts
    // match, the last one wins.
    static const QRegularExpression beschriftung(QStringLiteral("^σ'p = (\\d+,\\d{3}) MN/m²$"));
    for (const QString& t : texte)
        if (const auto m = beschriftung.match(t); m.hasMatch())
            wert = m.captured(1);
    ASSERT_FALSE(wert.isEmpty()) << texte.join(" | ").toStdString();
    const double sigmaP = QString(wert).replace(u',', u'.').toDouble();
    // The tolerance is one load step in log space, log10(1.5) ≈ 0.176. The break, 5.5 steps up, is
    // about 0.967 decades above 0.01.
    EXPECT_NEAR(std::log10(sigmaP), std::log10(m_versuch.sigmaBreak()), std::log10(m_versuch.ratio))
        << "within one load step of the break";
    // The centres of the axis labels 0,01 and 0,1 give the x position of 0.01 and the length of
    // one decade.
    const std::optional<double> x001 = textMitte(d, QStringLiteral("0,01"));
    const std::optional<double> x01 = textMitte(d, QStringLiteral("0,1"));
    ASSERT_TRUE(x001 && x01);
    // The marker must sit at x(0.01) plus log10(σ′p / 0.01) decades, to within 0.2 mm. Example:
    // σ′p = 0.093 lies 0.968 of a decade right of the 0,01 label.
    EXPECT_NEAR(sx, *x001 + std::log10(sigmaP / 0.01) * (*x01 - *x001), 0.2);
}

// The active record K1 never gets test data. The inactive record K2 gets it only for the second
// print.
TEST_F(SeiteVersuch, ARecordWithoutTestDataPrintsThePageOfBefore) {
    Datensatz d;
    d.SIV = {0.2f, 0.5f};
    anlegen(d);
    Datensatz anderer;
    anderer.KEN = QStringLiteral("K2");
    anderer.aktiv = false;
    const int32_t andererId = anlegen(anderer);

    // One print's result: the sheet's signature and texts, the page count, whether page 2 could be
    // shown, and whether any evaluation box was drawn on.
    struct Blatt {
        QStringList signatur;
        QStringList texte;
        int seiten = 0;
        bool zweite = false;
        bool versuchGezeichnet = false;
    };
    // Each call loads a fresh page on new surfaces and tries to switch to page 2 before printing.
    // Printing a page that wrongly accepted the switch would then show on the sheet. The page is
    // printed onto a 297 × 210 printer recording.
    auto drucken = [&] {
        Aufzeichnungen a;
        auto s = laden(a);
        Blatt b;
        b.seiten = s->seitenanzahl();
        b.zweite = s->zeigeSeite(2);
        RecordingTarget blatt(297, 210);
        blatt.setKind(TargetKind::Printer);
        Druckauftrag auftrag;
        auftrag.ziel = &blatt;
        EXPECT_TRUE(s->druckblatt(auftrag));
        b.signatur = signatur(blatt.primitives());
        b.texte = gezeigteTexte(blatt);
        for (int i = 0; i < 3; ++i)
            b.versuchGezeichnet = b.versuchGezeichnet || !a.versuchsbild(i).primitives().isEmpty();
        return b;
    };
    // A project from before the test tables, and one where only another record has tests.
    ausfuehren(QStringLiteral("DROP TABLE IF EXISTS V1"));
    ausfuehren(QStringLiteral("DROP TABLE IF EXISTS V2"));
    const Blatt ohneTabellen = drucken();
    // speichern recreates the tables and fills them for the inactive record only.
    speichern(andererId, m_versuch.oedometer(), Versuch::scher());
    const Blatt mitAnderen = drucken();

    EXPECT_EQ(ohneTabellen.seiten, 1);
    EXPECT_FALSE(ohneTabellen.zweite);
    EXPECT_FALSE(ohneTabellen.versuchGezeichnet);
    EXPECT_TRUE(ohneTabellen.texte.contains(QStringLiteral("Seite 1/1")));
    EXPECT_FALSE(ohneTabellen.texte.contains(QStringLiteral("Versuch")));
    // The sheet must be the same primitive for primitive whether the tables are absent or hold
    // another record's tests.
    EXPECT_EQ(mitAnderen.signatur, ohneTabellen.signatur);
    EXPECT_FALSE(mitAnderen.zweite);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(SeiteVersuch, Picture12MarksTheShearTestsAndShearTestsAloneMakeTheSecondPage) {
    Datensatz d;
    const int32_t id = anlegen(d);
    // Each call loads the page anew and returns picture 12's texts, its count of circles drawn in
    // colour 0, and the page count.
    auto bild12 = [&] {
        Aufzeichnungen a;
        auto s = laden(a);
        return std::tuple{gezeigteTexte(a.bild(1)), vonArt(a.bild(1), Primitive::Kind::Circle, 0).size(),
                          s->seitenanzahl()};
    };
    const auto [ohneTexte, ohneKreise, ohneSeiten] = bild12();
    EXPECT_FALSE(ohneTexte.contains(QStringLiteral("Versuch")));
    EXPECT_EQ(ohneSeiten, 1);
    // Only shear points are stored, with no oedometer points.
    speichern(id, {}, Versuch::scher());
    const auto [mitTexte, mitKreise, mitSeiten] = bild12();
    EXPECT_TRUE(mitTexte.contains(QStringLiteral("Versuch"))) << mitTexte.join(" | ").toStdString();
    // The difference of five circles is made up of the four peak points and the legend's circle.
    // The two residual points add none.
    EXPECT_EQ(mitKreise, ohneKreise + 5) << "one open circle per peak test and one in the legend";
    EXPECT_EQ(mitSeiten, 2);

    // Without oedometer points the diagram says so and the values of the evaluation name the reason.
    Aufzeichnungen a;
    auto s = laden(a);
    ASSERT_TRUE(s->zeigeSeite(2));
    EXPECT_TRUE(gezeigteTexte(a.versuchsbild(0)).contains(QStringLiteral("Keine Messpunkte (Tabelle V1)")));
    // The right table's texts are joined with spaces, because the reason is split over several
    // lines of the column.
    const QStringList rechts = gezeigteTexte(a.versuchsbild(2));
    // The reason is wrapped to the column.
    EXPECT_TRUE(rechts.join(u' ').contains(QStringLiteral("σ'p, Cc, Cs: kein Kompressionsversuch (Tabelle V1 leer)")))
        << rechts.join(" | ").toStdString();
    EXPECT_TRUE(rechts.contains(QStringLiteral("20,0")));
}

TEST_F(SeiteVersuch, PrintingPrintsThePageShownAndEitherPageOnRequest) {
    mitVersuchen();
    Aufzeichnungen a;
    auto s = laden(a);
    ASSERT_TRUE(s->zeigeSeite(2));
    // These snapshots show later that printing left the screen's drawings unchanged.
    const QStringList diagrammVorher = signatur(seitDemLoeschen(a.versuchsbild(0)));
    const QStringList seite1Vorher = signatur(a.bild(0).primitives());

    RecordingTarget blatt(297, 210);
    blatt.setKind(TargetKind::Printer);
    Druckauftrag auftrag;
    auftrag.ziel = &blatt;
    // DRUCKEN prints the page currently shown, which here is page 2. Page 1's title
    // "Kompressionskurven" must therefore be absent from the sheet.
    ASSERT_TRUE(s->DRUCKEN(auftrag));
    const QStringList texte = gezeigteTexte(blatt);
    EXPECT_TRUE(texte.contains(QStringLiteral("Seite 2/2")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Vorbelastung")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Kompressionskurven")));
    // The diagram's title 1 mm inside its box, which lands 10 mm lower on the sheet as picture 11 does.
    const seite::BildRechteck& feld = seite::auswertungsfeld(seite::Auswertungsfeld::Diagramm);
    bool titel = false;
    for (const Primitive& p : blatt.texts())
        if (p.text.startsWith(QStringLiteral("Kompressionsversuch")))
            titel = std::abs(p.x1 - (feld.leftMm() + 1)) < 1e-3 && std::abs(p.y1 - (feld.topMm() + 10 + 1)) < 1e-3;
    EXPECT_TRUE(titel);
    // The screen shows page 2 as before; page 1's boxes were not drawn on.
    EXPECT_EQ(s->seitennummer(), 2);
    EXPECT_EQ(signatur(seitDemLoeschen(a.versuchsbild(0))), diagrammVorher);
    EXPECT_EQ(signatur(a.bild(0).primitives()), seite1Vorher);

    // The same job is reused with a fresh sheet. druckblatt with page 1 prints page 1 without
    // changing the page shown.
    RecordingTarget erstes(297, 210);
    erstes.setKind(TargetKind::Printer);
    auftrag.ziel = &erstes;
    ASSERT_TRUE(s->druckblatt(auftrag, 1));
    EXPECT_TRUE(gezeigteTexte(erstes).contains(QStringLiteral("Seite 1/2")));
    EXPECT_TRUE(gezeigteTexte(erstes).contains(QStringLiteral("Kompressionskurven")));
    EXPECT_EQ(s->seitennummer(), 2);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

// The window: the tab bar and Ctrl+PgDown / Ctrl+PgUp choose the page; the Word transfer takes the boxes of
// the page shown, each cut from that page's sheet.
TEST_F(SeiteVersuch, TheWindowChoosesThePageByTabAndKeysAndWordTakesThePageShown) {
    // One record has test data and one has none, to check both the page choice and its absence.
    const int32_t mit = mitVersuchen();
    Datensatz ohne;
    ohne.KEN = QStringLiteral("K2");
    const int32_t ohneId = anlegen(ohne);
    mdiSEITE1 fenster(m_kontext);
    fenster.resize(1200, 800);
    // Sends a Ctrl+key press straight to the window, without a real keyboard.
    auto taste = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(&fenster, &e);
    };
    // Page n counts as shown when every picture box of that page is visible and the other page's
    // boxes are not all visible.
    auto sichtbar = [&](int seite) {
        bool erste = true, zweite = true;
        for (PictureBox* box : fenster.bildfelder())
            erste = erste && box->isVisibleTo(&fenster);
        for (PictureBox* box : fenster.versuchsfelder())
            zweite = zweite && box->isVisibleTo(&fenster);
        return seite == 1 ? erste && !zweite : zweite && !erste;
    };

    fenster.laden(mit);
    ASSERT_TRUE(fenster.seitenwahl()->isVisibleTo(&fenster));
    EXPECT_EQ(fenster.seitenwahl()->count(), 2);
    EXPECT_TRUE(sichtbar(1));
    // The Word transfer of page 1 takes its five picture boxes.
    EXPECT_EQ(wordDokument(fenster).bilder().size(), 5u);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(fenster.seitennummer(), 2);
    EXPECT_EQ(fenster.seitenwahl()->currentIndex(), 1);
    EXPECT_TRUE(sichtbar(2));
    EXPECT_TRUE(tinte(fenster.versuchsfelder()[0]->image())) << "the diagram is drawn on its box";

    // On page 2 the transfer takes the three evaluation boxes. Each one must carry its box title,
    // the layout's width for that box, and a PNG with ink.
    WordBilder bilder(fenster);
    ASSERT_EQ(bilder.anzahl(), 3);
    for (int i = 0; i < 3; ++i) {
        const WordBild b = bilder.bild(i);
        EXPECT_EQ(b.titel, versuchsfeldTitel(i));
        EXPECT_NEAR(b.breiteMm, seite::auswertungsfelder()[size_t(i)].widthMm(), 1e-9);
        EXPECT_TRUE(tinte(QImage::fromData(b.png))) << b.titel.toStdString();
    }
    EXPECT_EQ(fenster.seitennummer(), 2) << "the transfer keeps the page shown";

    taste(Qt::Key_PageUp);
    EXPECT_EQ(fenster.seitennummer(), 1);
    EXPECT_TRUE(sichtbar(1));
    // Choosing the tab switches the page just as the key does.
    fenster.seitenwahl()->setCurrentIndex(1);
    EXPECT_EQ(fenster.seitennummer(), 2);

    // A reload shows page 1; a record without test data has no choice.
    fenster.laden(ohneId);
    EXPECT_EQ(fenster.seitennummer(), 1);
    EXPECT_FALSE(fenster.seitenwahl()->isVisibleTo(&fenster));
    EXPECT_TRUE(sichtbar(1));
    taste(Qt::Key_PageDown);
    EXPECT_EQ(fenster.seitennummer(), 1);
    EXPECT_FALSE(fenster.zeigeSeite(2));
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

} // namespace
} // namespace talur::test
