// Header and footer: identifier line with its cut, positions of the header and footer texts, page
// numbering, margins by name, date and time.
#include "page/clsKOPFFUSS.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/draw/RecordingTarget.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace talur {
namespace {

// Millimetres per typographic point: 25.4 mm per inch divided by 72 points per inch.
constexpr double kPt = 25.4 / 72.0;

// Width of the text at the given point size, measured the way the recording target measures it, so
// that expected positions use the same metric as the drawing code.
double breite(const QString& text, double punkte) {
    FontSpec f;
    f.size = punkte;
    return RecordingTarget::textWidthFor(f, text);
}

// Line height at the given point size, taken from the same metric as the drawn texts.
double hoehe(double punkte) {
    FontSpec f;
    f.size = punkte;
    return RecordingTarget::textHeightFor(f);
}

// Returns the first recorded text whose string matches exactly, so later duplicates are ignored;
// nullopt if no text matches.
std::optional<Primitive> textMit(const RecordingTarget& ziel, const QString& text) {
    for (const Primitive& p : ziel.texts())
        if (p.text == text)
            return p;
    return std::nullopt;
}

class KopfFuss : public ::testing::Test {
protected:
    // The German locale makes the date read 05.03.2024; TearDown resets the default so that other
    // tests see the C locale again.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Sets every header and footer text to a fixed value and draws once, so each test can compute
    // the exact expected strings and positions.
    void zeichnen(RecordingTarget& ziel, const QStringList& kennzeichen, bool seitenzahl = true,
                  const QString& kommentar = QStringLiteral("Probe aus Bohrung 3")) {
        clsKOPFFUSS kf;
        // The same target serves as frame and as drawing surface here;
        // FooterFollowsTheFrameNotTheTarget separates the two.
        kf.AUSGABEOBJEKT(ziel, ziel);
        kf.setUEBERSCHRIFT(QStringLiteral("Verolan Sedimo"));
        kf.setKENNZEICHNUNG(kennzeichen);
        kf.setKOMMENTAR(kommentar);
        kf.setPROJEKT(QStringLiteral("TE0000.00"));
        kf.setEBOKFS(seitenzahl);
        kf.setBEARBEITER(QStringLiteral("Dr. Weber"));
        kf.setPROGRAMMIERER(QStringLiteral("Arbeitsgruppe"));
        kf.setCOPYRIGHT(QStringLiteral("Copyright 2002 Quenvarra"));
        kf.setDATUM(QDate(2024, 3, 5));
        kf.setUHRZEIT(QTime(9, 5, 42));
        kf.KOPFFUSSZEILE();
    }

    ScopedScriptedDialogs m_dialoge;
};

TEST_F(KopfFuss, IdentifierLineListsWhatFitsAndEndsWithDotsOtherwise) {
    struct Fall {
        double seitenbreite;
        QStringList kennzeichen;
        QString zeile;
    } faelle[] = {
        {297, {"K1"}, "Datensatz K1"},
        {297, {"K1", "K2", "K3"}, "Datensätze K1, K2, K3"},
        // 100 mm: 48.8 mm remain for the list; the third identifier would need 50.8 mm.
        {100, {"B1-0001", "B1-0002", "B1-0003", "B1-0004"}, "Datensätze B1-0001, B1-0002, ..."},
        // The first identifier is always shown, however long it is.
        {60, {"SEHRLANG", "K2"}, "Datensätze SEHRLANG, ..."},
    };
    for (const Fall& fall : faelle) {
        // Only the page width varies from case to case, so only the room left for the identifier
        // list changes.
        RecordingTarget ziel(fall.seitenbreite, 210);
        zeichnen(ziel, fall.kennzeichen);
        const std::optional<Primitive> zeile = textMit(ziel, fall.zeile);
        ASSERT_NE(zeile, std::nullopt) << fall.zeile.toStdString();
        // Each case puts the identifier line at the left margin, nine units below the 15 mm top
        // margin, in 10 pt.
        EXPECT_NEAR(zeile->x1, 15.0, 1e-9);
        EXPECT_NEAR(zeile->y1, 15.0 + 9.0, 1e-9);
        EXPECT_EQ(zeile->font.size, 10.0);
    }
    // Cutting the list with dots must not raise any message box.
    EXPECT_TRUE(m_dialoge.transcript().isEmpty());
}

TEST_F(KopfFuss, HeaderAndFooterSitOnTheMarginsAndThePageExtent) {
    RecordingTarget ziel(297, 210);
    zeichnen(ziel, {QStringLiteral("K1")});
    // T is the height of a 16 pt title line and h the height of a 10 pt line; the offsets below
    // are built from these.
    const double T = hoehe(16), h = hoehe(10);
    // Any dialog fails the test and is reported with its title and text.
    for (const DialogRecord& r : m_dialoge.transcript())
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();

    const std::optional<Primitive> titel = textMit(ziel, QStringLiteral("Verolan Sedimo"));
    ASSERT_NE(titel, std::nullopt);
    EXPECT_NEAR(titel->x1, 15, 1e-9);
    EXPECT_NEAR(titel->y1, 15, 1e-9);
    EXPECT_TRUE(titel->font.bold);
    EXPECT_EQ(titel->font.size, 16);

    const std::optional<Primitive> kommentar = textMit(ziel, QStringLiteral("Probe aus Bohrung 3"));
    ASSERT_NE(kommentar, std::nullopt);
    // The comment sits one and a half 10 pt lines below the identifier line at 24.
    EXPECT_NEAR(kommentar->y1, 24 + 1.5 * h, 1e-9);

    // The project line sits on the bottom of the title, right-aligned at the right margin.
    const QString projekt = QStringLiteral("Projekt TE0000.00");
    const std::optional<Primitive> p = textMit(ziel, projekt);
    ASSERT_NE(p, std::nullopt);
    EXPECT_NEAR(p->x1, 297 - 15 - breite(projekt, 10), 1e-9);
    EXPECT_NEAR(p->y1, 15 + T - h, 1e-9);
    const std::optional<Primitive> s = textMit(ziel, QStringLiteral("Seite 1/1"));
    ASSERT_NE(s, std::nullopt);
    // The page number ends fifteen spaces' width to the left of the project text, so its x is the
    // project's x minus the width of those spaces plus the page text.
    EXPECT_NEAR(s->x1, p->x1 - breite(QString(15, QLatin1Char(' ')) + QStringLiteral("Seite 1/1"), 10), 1e-9);
    EXPECT_NEAR(s->y1, p->y1, 1e-9);

    // Footer: bottoms of the first line on the bottom margin, the second one line lower.
    const double f = hoehe(7);
    const QString entwickler = QStringLiteral("Programmentwicklung: Arbeitsgruppe");
    const QString copyright = QStringLiteral("Copyright 2002 Quenvarra");
    // Both right footer lines share one left edge, chosen so that the wider of the two ends on the
    // right margin.
    const double rechts = 297 - 15 - std::max(breite(entwickler, 7), breite(copyright, 7));
    const std::optional<Primitive> d = textMit(ziel, entwickler);
    const std::optional<Primitive> c = textMit(ziel, copyright);
    ASSERT_TRUE(d && c);
    EXPECT_NEAR(d->x1, rechts, 1e-9);
    // y1 plus the 7 pt height is the text's bottom, which must meet the bottom margin at 210 - 15
    // = 195.
    EXPECT_NEAR(d->y1 + f, 210 - 15, 1e-9);
    EXPECT_NEAR(c->x1, rechts, 1e-9);
    EXPECT_NEAR(c->y1 + f, 210 - 15 + f, 1e-9);
    EXPECT_EQ(d->font.size, 7);

    const QString bearbeiter = QStringLiteral("Bearbeiter: Dr. Weber");
    const std::optional<Primitive> b = textMit(ziel, bearbeiter);
    ASSERT_NE(b, std::nullopt);
    EXPECT_NEAR(b->x1, 15, 1e-9);
    EXPECT_NEAR(b->y1 + f, 195, 1e-9);

    // Date and time centred between the left column and the legal notice.
    const double mitte = ((15 + breite(bearbeiter, 7)) + (297 - 15 - breite(copyright, 7))) / 2;
    const std::optional<Primitive> datum = textMit(ziel, QStringLiteral("05.03.2024"));
    const std::optional<Primitive> zeit = textMit(ziel, QStringLiteral("09:05"));
    ASSERT_TRUE(datum && zeit);
    EXPECT_NEAR(datum->x1 + breite(QStringLiteral("05.03.2024"), 7) / 2, mitte, 1e-9);
    EXPECT_NEAR(zeit->x1 + breite(QStringLiteral("09:05"), 7) / 2, mitte, 1e-9);
    // The time is drawn without seconds, one footer line below the date; 9:05:42 becomes "09:05".
    EXPECT_NEAR(zeit->y1 + f, 195 + f, 1e-9);
    (void)kPt;
}

TEST_F(KopfFuss, WithoutNumberingTheProjectStaysAndNoPageTextIsDrawn) {
    RecordingTarget mit(297, 210), ohne(297, 210);
    zeichnen(mit, {QStringLiteral("K1")}, true);
    zeichnen(ohne, {QStringLiteral("K1")}, false);
    const std::optional<Primitive> a = textMit(mit, QStringLiteral("Projekt TE0000.00"));
    const std::optional<Primitive> b = textMit(ohne, QStringLiteral("Projekt TE0000.00"));
    ASSERT_TRUE(a && b);
    // Exact equality: switching numbering off must not move the project text at all.
    EXPECT_EQ(a->x1, b->x1);
    EXPECT_EQ(a->y1, b->y1);
    EXPECT_NE(textMit(mit, QStringLiteral("Seite 1/1")), std::nullopt);
    EXPECT_EQ(textMit(ohne, QStringLiteral("Seite 1/1")), std::nullopt);
}

TEST_F(KopfFuss, EmptyCommentAndEmptyIdentifierDrawNothing) {
    RecordingTarget ziel(297, 210);
    // A list holding one empty identifier, together with an empty comment.
    zeichnen(ziel, {QString()}, true, QString());
    for (const Primitive& p : ziel.texts()) {
        EXPECT_FALSE(p.text.startsWith(QStringLiteral("Datensatz"))) << p.text.toStdString();
        // The band under the title, left of 100 mm, must stay empty.
        EXPECT_FALSE(p.y1 > 20 && p.y1 < 40 && p.x1 < 100) << "text under the title: " << p.text.toStdString();
    }
}

TEST_F(KopfFuss, EnglishTexts) {
    RecordingTarget ziel(297, 210);
    clsKOPFFUSS kf;
    kf.AUSGABEOBJEKT(ziel, ziel);
    kf.setSPRACHE(1);
    kf.setKENNZEICHNUNG(QStringList{QStringLiteral("K1"), QStringLiteral("K2")});
    kf.setBEARBEITER(QStringLiteral("Smith"));
    kf.KOPFFUSSZEILE();
    // The developer line keeps its trailing space, since no programmer was set.
    for (const char* text : {"Files K1, K2", "Project TE0000.00", "Page 1/1", "Project Manager: Smith",
                             "Program developed by "})
        EXPECT_NE(textMit(ziel, QString::fromUtf8(text)), std::nullopt) << text;
}

TEST_F(KopfFuss, MarginsByNameInTheTargetsUnits) {
    RecordingTarget ziel(297, 210);
    // A 297 mm page measured in 2970 units, so 1 mm equals 10 units.
    ziel.setScale(0, 0, 2970, 2100); // tenths of a millimetre
    clsKOPFFUSS kf;
    kf.AUSGABEOBJEKT(ziel, ziel);
    EXPECT_EQ(ziel.scaleWidth(), 2970); // the measuring restores the scale
    // The default 15 mm margin reads as 150 in the target's units.
    EXPECT_NEAR(kf.randOben(), 150, 1e-9);
    EXPECT_NEAR(kf.randLinks(), 150, 1e-9);

    // A named side changes only that margin; "Oben" (matching is case-sensitive) and the empty
    // name both set all four margins.
    struct Fall {
        const char* lage;
        double oben, unten, links, rechts;
    } faelle[] = {
        {"oben", 75, 150, 150, 150},   {"unten", 150, 75, 150, 150},  {"links", 150, 150, 75, 150},
        {"rechts", 150, 150, 150, 75}, {"Oben", 75, 75, 75, 75},      {"", 75, 75, 75, 75},
    };
    for (const Fall& fall : faelle) {
        clsKOPFFUSS k;
        k.AUSGABEOBJEKT(ziel, ziel);
        // The distance is given in millimetres; 7.5 mm gives 75 target units.
        k.RANDABSTAND(QString::fromUtf8(fall.lage), 7.5f);
        EXPECT_NEAR(k.randOben(), fall.oben, 1e-4) << fall.lage;
        EXPECT_NEAR(k.randUnten(), fall.unten, 1e-4) << fall.lage;
        EXPECT_NEAR(k.randLinks(), fall.links, 1e-4) << fall.lage;
        EXPECT_NEAR(k.randRechts(), fall.rechts, 1e-4) << fall.lage;
    }
}

TEST_F(KopfFuss, FooterFollowsTheFrameNotTheTarget) {
    // The frame's extent decides the right column and the footer line.
    RecordingTarget rahmen(200, 150), ziel(297, 210);
    clsKOPFFUSS kf;
    kf.AUSGABEOBJEKT(rahmen, ziel);
    kf.setBEARBEITER(QStringLiteral("X"));
    kf.KOPFFUSSZEILE();
    const std::optional<Primitive> b = textMit(ziel, QStringLiteral("Bearbeiter: X"));
    const std::optional<Primitive> p = textMit(ziel, QStringLiteral("Projekt TE0000.00"));
    ASSERT_TRUE(b && p);
    // The footer's bottom sits at the frame's 150 minus the 15 mm margin, not at the target's 210.
    EXPECT_NEAR(b->y1 + hoehe(7), 150 - 15, 1e-9);
    EXPECT_NEAR(p->x1, 200 - 15 - breite(QStringLiteral("Projekt TE0000.00"), 10), 1e-9);
    // The frame only supplies the extent; everything is drawn on the target.
    EXPECT_TRUE(rahmen.primitives().isEmpty());
}

TEST_F(KopfFuss, DrawingWithoutOutputObjectReportsOnce) {
    clsKOPFFUSS kf;
    // Queues the answer for the single error box expected below.
    m_dialoge.queueAnswer(MsgAnswer::Cancel);
    kf.KOPFFUSSZEILE();
    ASSERT_EQ(m_dialoge.transcript().size(), 1);
    EXPECT_EQ(m_dialoge.transcript().first().title, QStringLiteral("Kopffuß-Zeile"));
    // Only the start of the message text is checked.
    EXPECT_TRUE(m_dialoge.transcript().first().text.startsWith(QStringLiteral("VB-Fehler: 91")));
}

} // namespace
} // namespace talur
