// The evaluation menu: enabled items by the current records, "&Berechnen" and "&Neuberechnen" with the
// page they load, the progress they show and the state they reset.
#include "graphics/clsGRAFIK.h"
#include "page/Auswertung.h"
#include "page/SeitenFixture.h"
#include "page/mdiSEITE1.h"

namespace talur::test {
namespace {

// Gives each Auswertung an environment whose callbacks record progress values, bar visibility, the
// busy flag, created and shown pages, and the command fields, so the tests can compare them
// afterwards.
class AuswertungTest : public SeitenTest {
protected:
    // Each call builds a fresh environment bound to this fixture's members. A test may replace
    // single callbacks, as the failure test does with seiteErzeugen.
    AuswertungsUmgebung umgebung() {
        AuswertungsUmgebung u;
        u.fortschritt = [this](int w) { m_fortschritt.push_back(w); };
        u.fortschrittSichtbar = [this](bool s) { m_sichtbar.push_back(s); };
        u.beschaeftigt = [this](bool b) { m_beschaeftigt = b; };
        // The fixture owns the created pages in m_seiten, so the returned raw pointer stays valid
        // after the call, until the fixture is destroyed.
        u.seiteErzeugen = [this] {
            m_seiten.push_back(std::make_unique<mdiSEITE1>(m_kontext));
            return m_seiten.back().get();
        };
        u.seiteZeigen = [this](mdiSEITE1& s) { m_gezeigt = &s; };
        u.befehlsfelderZeigen = [this](const QList<int>& f) { m_felder = f; };
        return u;
    }

    std::vector<int> m_fortschritt;
    std::vector<bool> m_sichtbar;
    // Only the last busy state is kept. Every test expects false after a command, so each path,
    // failures included, must switch busy off again.
    bool m_beschaeftigt = false;
    std::vector<std::unique_ptr<mdiSEITE1>> m_seiten;
    mdiSEITE1* m_gezeigt = nullptr;
    QList<int> m_felder;
};

TEST_F(AuswertungTest, MenuStatesFollowTheCurrentRecords) {
    // One case per set of records: the menu expected on opening, and whether opening should create
    // an A1 row.
    struct Fall {
        const char* name;
        std::vector<Datensatz> datensaetze;
        AuswertenMenue erwartet;
        bool a1Angelegt;
    };
    // A record without an A1 row has never been evaluated. Per the case names, a row whose first
    // field is false counts as evaluated and one with true as reset pending. zweiter differs only
    // by its KEN.
    Datensatz nieAusgewertet, ausgewertet, neu, inaktiv, zweiter;
    nieAusgewertet.a1.reset();
    ausgewertet.a1 = A1Zeile{false, 0, 0};
    neu.a1 = A1Zeile{true, 0, 0};
    inaktiv.aktiv = false;
    zweiter.KEN = QStringLiteral("K2");
    // With no active record, or with two, the menu is expected to equal a default AuswertenMenue.
    // Only a single active record makes the items follow its A1 state.
    const Fall faelle[] = {
        {"none current", {inaktiv}, {}, false},
        {"never evaluated", {nieAusgewertet}, {false, false, false, false, true}, true},
        {"evaluated", {ausgewertet}, {false, true, false, false, true}, false},
        {"reset pending", {neu}, {false, false, false, false, true}, false},
        {"two current", {ausgewertet, zweiter}, {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The tables are emptied and ids restart at 1 for every case, so the A1 query at ID=1
        // refers to this case's first record.
        for (const char* tabelle : {"E1", "E2", "E3", "A1"})
            ausfuehren(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabelle)));
        m_naechsteId = 1;
        for (const Datensatz& d : fall.datensaetze)
            anlegen(d);
        // The count is taken before opening the menu. Opening may add exactly one row, with
        // BONEU=1, and only in the never-evaluated case. Otherwise the count must not change.
        const double a1Vorher = *wert(QStringLiteral("SELECT COUNT(*) FROM A1"));
        Auswertung auswertung(m_kontext, umgebung());
        EXPECT_EQ(auswertung.menueOeffnen(), fall.erwartet);
        if (fall.a1Angelegt) {
            EXPECT_EQ(wert(QStringLiteral("SELECT BONEU=1 FROM A1 WHERE ID=1")), 1);
            EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM A1")), 1);
        } else {
            EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM A1")), a1Vorher);
        }
        EXPECT_FALSE(m_beschaeftigt);
    }
    // No message box may appear in any case. On failure the recorded messages are printed.
    EXPECT_TRUE(m_dialoge.transcript().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(AuswertungTest, ComputeShowsThePageWithTheStoredSettings) {
    Datensatz d;
    d.SIV = {0.2f};
    d.a1 = A1Zeile{false, 0, 0};
    const int32_t id = anlegen(d);
    // One stored G0 row for picture 11 with RL 20. RL is still 20 afterwards, so "&Berechnen"
    // keeps stored settings, whereas recompute resets RL to 10.
    ausfuehren(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, RL, RR, RO, RU, XMIN, MYMX, MX, MY) "
                              "VALUES (%1, 11, 1, -1, 20, 4.5, 10, 4, 0, 0, 0, 0)")
                   .arg(id));
    Auswertung auswertung(m_kontext, umgebung());
    const AuswertungsErgebnis e = auswertung.berechnen();
    EXPECT_TRUE(e.seiteGezeigt);
    EXPECT_TRUE(e.geaendert);
    EXPECT_TRUE(e.dateiMenueAus);
    ASSERT_EQ(m_seiten.size(), 1u);
    EXPECT_EQ(m_gezeigt, m_seiten.front().get());
    EXPECT_EQ(m_felder, (QList<int>{10, 11, 12, 13, 14, 15}));
    // The exact progress sequence is fixed: it ends with 100, 100, then 0, while the bar is shown
    // once and hidden once. Adding or moving a progress step changes this expectation.
    EXPECT_EQ(m_fortschritt, (std::vector<int>{5, 20, 50, 65, 70, 80, 90, 100, 100, 0}));
    EXPECT_EQ(m_sichtbar, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_beschaeftigt);
    EXPECT_EQ(g0(id, 11, "RL"), 20);
    // The shown page loaded the record created above, whose KEN is K1.
    EXPECT_EQ(m_gezeigt->seite().daten().KEN, QStringLiteral("K1"));
}

TEST_F(AuswertungTest, RecomputeResetsDisplayOptionsAndGraphicSettings) {
    Datensatz d;
    d.SIV = {0.2f, 0.5f};
    d.a1 = A1Zeile{false, 2, 1};
    const int32_t id = anlegen(d);
    // Settings of an earlier evaluation with the void-ratio axis, then customised.
    ausfuehren(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, RL, RR, RO, RU, XMIN, MYMX, MX, MY) VALUES "
                              "(%1, 11, -1, 1, 25, 9, 9, 9, 0.2, 0, 0.01, 0.002), "
                              "(%1, 12, -1, -1, 25, 9, 9, 9, 0.2, 3, 0.01, 0.002)")
                   .arg(id));
    Auswertung auswertung(m_kontext, umgebung());
    const AuswertungsErgebnis e = auswertung.neuberechnen();
    EXPECT_TRUE(e.seiteGezeigt);
    EXPECT_TRUE(m_dialoge.transcript().isEmpty()) << meldungen().join('\n').toStdString();

    // One fresh A1 row: evaluated, without display options.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM A1 WHERE ID=%1").arg(id)), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT BONEU=1 FROM A1 WHERE ID=%1").arg(id)), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT EPSE FROM A1 WHERE ID=%1").arg(id)), std::nullopt);
    EXPECT_EQ(wert(QStringLiteral("SELECT GER FROM A1 WHERE ID=%1").arg(id)), std::nullopt);

    // Defaults again, strains downwards, and scales derived anew.
    for (int bild : {11, 12}) {
        EXPECT_EQ(g0(id, bild, "OX"), 1) << bild;
        EXPECT_EQ(g0(id, bild, "RL"), 10) << bild;
        EXPECT_EQ(g0(id, bild, "RR"), 4.5) << bild;
        EXPECT_EQ(g0(id, bild, "XMIN"), 0) << bild;
    }
    EXPECT_EQ(g0(id, 11, "OY"), -1);
    EXPECT_EQ(g0(id, 12, "MYMX"), 1);
    const clsGRAFIK* bild11 = m_gezeigt->seite().grafik(11);
    ASSERT_NE(bild11, nullptr);
    // MY no longer equals the stored 0.002, so the scale was derived anew rather than kept.
    EXPECT_NE(g0(id, 11, "MY"), 0.002);
    EXPECT_TRUE(m_gezeigt->seite().mohr().branchLines.size() == 2);

    EXPECT_EQ(m_fortschritt.front(), 0); // the calculation object sets the bar back first
    EXPECT_EQ(m_fortschritt.back(), 0);
    EXPECT_EQ(m_sichtbar, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_felder, (QList<int>{10, 11, 12, 13, 14, 15}));

    // Afterwards "&Berechnen" is available.
    EXPECT_EQ(auswertung.menueOeffnen(), (AuswertenMenue{false, true, false, false, true}));
}

TEST_F(AuswertungTest, RecomputeWithoutCurrentRecordDoesNothing) {
    Datensatz d;
    d.aktiv = false;
    anlegen(d);
    Auswertung auswertung(m_kontext, umgebung());
    const AuswertungsErgebnis e = auswertung.neuberechnen();
    EXPECT_FALSE(e.seiteGezeigt);
    EXPECT_FALSE(e.geaendert);
    EXPECT_TRUE(m_seiten.empty());
    // No A1 row is created for the missing id 0.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM A1 WHERE ID=0")), 0);
    // The bar is still shown and hidden once, even though nothing is computed.
    EXPECT_EQ(m_sichtbar, (std::vector<bool>{true, false}));
}

// A failing handler reports under its menu caption (without the access key) in the user's language with the
// English prefix; Cancel leaves it without a page, with the progress bar hidden and nothing marked as
// changed.
TEST_F(AuswertungTest, FailuresAreReportedUnderTheMenuCaptionAndCancelStops) {
    enum class Befehl { Menue, Berechnen, Neuberechnen };
    struct Fall {
        Befehl befehl;
        int sprache;
        const char* titel;
    };
    // Each command appears once in English (1) and once in German (3). The expected title is the
    // menu caption without the '&' access key.
    const Fall faelle[] = {
        {Befehl::Menue, 3, "Auswerten"},           {Befehl::Menue, 1, "Evaluate"},
        {Befehl::Berechnen, 3, "Berechnen"},       {Befehl::Berechnen, 1, "Calculate"},
        {Befehl::Neuberechnen, 3, "Neuberechnen"}, {Befehl::Neuberechnen, 1, "Calculate First"},
    };
    Datensatz d;
    d.a1 = A1Zeile{false, 0, 0};
    anlegen(d);
    // Reading or resetting the evaluation state fails without its table.
    ausfuehren(QStringLiteral("DROP TABLE A1"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.titel);
        m_kontext.setLanguage(fall.sprache, QStringLiteral(","));
        m_dialoge.clearTranscript();
        // The single queued Cancel answers the one error box each case may show.
        m_dialoge.queueAnswer(MsgAnswer::Cancel);
        m_sichtbar.clear();
        AuswertungsUmgebung u = umgebung();
        // Compute does not read the state; its page cannot be made instead.
        u.seiteErzeugen = [] { return static_cast<mdiSEITE1*>(nullptr); };
        Auswertung auswertung(m_kontext, u);
        // For the menu case e stays default-constructed, so its flags are checked as false there
        // as well.
        AuswertungsErgebnis e;
        if (fall.befehl == Befehl::Menue)
            auswertung.menueOeffnen();
        else
            e = fall.befehl == Befehl::Berechnen ? auswertung.berechnen() : auswertung.neuberechnen();
        ASSERT_EQ(m_dialoge.transcript().size(), 1) << meldungen().join('\n').toStdString();
        EXPECT_EQ(m_dialoge.transcript().first().title, QString::fromUtf8(fall.titel));
        EXPECT_TRUE(m_dialoge.transcript().first().text.startsWith(QStringLiteral("VB-Error: ")));
        EXPECT_FALSE(m_beschaeftigt);
        EXPECT_FALSE(e.seiteGezeigt);
        EXPECT_FALSE(e.geaendert);
        EXPECT_FALSE(e.dateiMenueAus);
        // The menu does not drive the progress bar, so only the two commands are checked for
        // ending with the bar hidden.
        if (fall.befehl != Befehl::Menue) {
            ASSERT_FALSE(m_sichtbar.empty());
            EXPECT_FALSE(m_sichtbar.back());
        }
    }
    // No page was ever created, because seiteErzeugen returns nullptr and recompute already fails
    // on the missing table.
    EXPECT_TRUE(m_seiten.empty());
}

} // namespace
} // namespace talur::test
