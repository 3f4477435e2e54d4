// Shear tests of a record: reading them, an older project without their table, and the record commands
// that carry them (Delete, copying between projects), alongside the measured points.
#include "records/DbCheck.h"
#include "records/DbSchema.h"
#include "records/ExpImp.h"
#include "records/Messpunkte.h"
#include "records/RecordCommands.h"
#include "records/Scherversuche.h"
#include "records/daten_support.h"

#include <cmath>

namespace talur::test {

namespace {

// Drops V2 to stand for a project from before the shear-point table existed.
void ohneScherTabelle(Connection& c) {
    c.execute(QStringLiteral("DROP TABLE [V2]"));
}

// An active E1 row under id, with ken quoted through sqlLiteral, plus its E2 row with A1 = 0.5.
void satz(Connection& c, int32_t id, const QString& ken) {
    c.execute(
        QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (%1,%2,1)").arg(id).arg(sqlLiteral(ken)));
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1]) VALUES (%1,0.5)").arg(id));
}

// Points stored out of NR order, so that reading has to sort them; the last ones residual.
void scherpunkte(Connection& c, int32_t id, int anzahl) {
    // Worked example for anzahl = 3. The rows go in as NR 2 (SIG 0.3, TAU 0.18, ART 1), then NR 1
    // (0.2, 0.12, ART 0), then NR 0 (0.1, 0.06, ART 0). Only NR 2 and above get ART 1.
    for (int nr = anzahl - 1; nr >= 0; --nr)
        c.execute(QStringLiteral("INSERT INTO [V2] ([ID],[NR],[SIG],[TAU],[ART]) VALUES (%1,%2,%3,%4,%5)")
                      .arg(id)
                      .arg(nr)
                      .arg(0.1 * (nr + 1))
                      .arg(0.06 * (nr + 1))
                      .arg(nr >= 2 ? 1 : 0));
}

} // namespace

// Each test runs on the DatenFixture project database reached through context.cnnX.
class Scherversuche : public DatenFixture {};

TEST_F(Scherversuche, AreReadInRowOrderAndOnlyForTheirRecord) {
    satz(context.cnnX, 1, QStringLiteral("A"));
    satz(context.cnnX, 2, QStringLiteral("B"));
    // Record 1 gets NR 0 to 2 and record 2 only NR 0, so a read that mixed records would return
    // the wrong count.
    scherpunkte(context.cnnX, 1, 3);
    scherpunkte(context.cnnX, 2, 1);
    // NR 7 has no TAU and no ART; NR 8 has TAU 0 and no ART.
    context.cnnX.execute(QStringLiteral("INSERT INTO [V2] ([ID],[NR],[SIG]) VALUES (1,7,0.9)"));
    context.cnnX.execute(QStringLiteral("INSERT INTO [V2] ([ID],[NR],[SIG],[TAU]) VALUES (1,8,1.5,0)"));
    // By default the row without TAU is left out. That leaves NR 0, 1, 2 and 8, and NR 8 reads its
    // missing ART as 0.
    const std::vector<Scherpunkt> p = scherpunkteLesen(context.cnnX, 1);
    ASSERT_EQ(p.size(), 4u);
    const float sig[] = {0.1f, 0.2f, 0.3f, 1.5f}, tau[] = {0.06f, 0.12f, 0.18f, 0.0f};
    const int16_t art[] = {0, 0, 1, 0}; // a missing kind counts as peak
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_FLOAT_EQ(p[i].sig, sig[i]) << i;
        EXPECT_FLOAT_EQ(p[i].tau, tau[i]) << i;
        EXPECT_EQ(p[i].art, art[i]) << i;
    }
    // Kept for a caller that names the row: the one without a shear stress, as NaN.
    const std::vector<Scherpunkt> alle = scherpunkteLesen(context.cnnX, 1, Messluecken::AlsNaN);
    // With AlsNaN the row without TAU stays in, making five rows; in NR order it comes fourth, at
    // index 3.
    ASSERT_EQ(alle.size(), 5u);
    EXPECT_TRUE(std::isnan(alle[3].tau));
    EXPECT_EQ(scherpunkteLesen(context.cnnX, 2).size(), 1u);
    // A record with no rows gives an empty vector.
    EXPECT_TRUE(scherpunkteLesen(context.cnnX, 3).empty());
}

TEST_F(Scherversuche, AnOlderProjectIsAcceptedHasNoneAndGetsTheTableAsTheSchemaDeclaresIt) {
    ohneScherTabelle(context.cnnX);
    satz(context.cnnX, 1, QStringLiteral("A"));
    EXPECT_FALSE(scherpunkteTabelleVorhanden(context.cnnX));
    EXPECT_TRUE(scherpunkteLesen(context.cnnX, 1).empty());
    // DbCheck::check returns false for the project both before the table is added and after.
    EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));

    scherpunkteTabelleAnlegen(context.cnnX);
    // Called a second time on purpose. The single V2_ID entry in sqlite_master shows the repeated
    // call added no second index.
    scherpunkteTabelleAnlegen(context.cnnX);
    ASSERT_TRUE(scherpunkteTabelleVorhanden(context.cnnX));
    EXPECT_EQ(context.cnnX.columnNames(QStringLiteral("V2")), DbSchema::table(DbKind::Project, "V2")->columns);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE [name]='V2_ID'")), QStringList{"1"});
    EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));
}

TEST_F(Scherversuche, DeleteRemovesTheRecordsRowsAndWorksInAProjectWithoutTheTable) {
    for (bool mitTabelle : {true, false}) {
        SCOPED_TRACE(mitTabelle ? "with the table" : "older project");
        // The connection is closed first so the file can be removed and created again; each pass
        // then starts from a new project.
        context.cnnX.close();
        QFile::remove(folder.file(QStringLiteral("TALUR.db")));
        createDatabase(folder.file(QStringLiteral("TALUR.db")), QStringLiteral("project"));
        context.cnnX.open(folder.file(QStringLiteral("TALUR.db")));
        if (!mitTabelle)
            ohneScherTabelle(context.cnnX);
        satz(context.cnnX, 1, QStringLiteral("A"));
        satz(context.cnnX, 2, QStringLiteral("B"));
        if (mitTabelle) {
            scherpunkte(context.cnnX, 1, 3);
            scherpunkte(context.cnnX, 2, 2);
        }
        RecordCommands::deleteRecord(context.cnnX, 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM [E1] WHERE [ID]=1")), QStringList{"0"});
        EXPECT_TRUE(scherpunkteLesen(context.cnnX, 1).empty());
        // Only record 1's rows go; record 2 keeps its two points.
        EXPECT_EQ(scherpunkteLesen(context.cnnX, 2).size(), mitTabelle ? 2u : 0u);
        EXPECT_EQ(scherpunkteTabelleVorhanden(context.cnnX), mitTabelle);
    }
}

// The shear tests go with the record; the target gets the table only for a record that has some, and a
// project without the table on either side copies as before.
TEST_F(Scherversuche, CopyingBetweenProjectsCarriesThem) {
    struct Case {
        const char* name;
        bool quelleMitTabelle;
        int anzahl; // shear points of the copied record
        bool zielMitTabelle;
        bool zielHatDanachTabelle;
    };
    // Worked rows: "none into an older project" has V2 in the source, but record 5 has no points,
    // and the target stays without the table. "from an older project into a newer one" keeps the
    // table the target already had.
    const Case cases[] = {
        {"into an older project", true, 4, false, true},
        {"into a project with the table", true, 4, true, true},
        {"none into an older project", true, 0, false, false},
        {"from an older project", false, 0, false, false},
        {"from an older project into a newer one", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString quellPfad = dir.file(QStringLiteral("q.db")), zielPfad = dir.file(QStringLiteral("z.db"));
        createDatabase(quellPfad, QStringLiteral("project"));
        createDatabase(zielPfad, QStringLiteral("project"));
        Connection quelle, ziel;
        quelle.open(quellPfad);
        ziel.open(zielPfad);
        if (!c.quelleMitTabelle)
            ohneScherTabelle(quelle);
        if (!c.zielMitTabelle)
            ohneScherTabelle(ziel);
        satz(quelle, 5, QStringLiteral("P"));
        if (c.quelleMitTabelle)
            scherpunkte(quelle, 5, c.anzahl);
        // The measured points of the same record travel too.
        quelle.execute(QStringLiteral("INSERT INTO [V1] ([ID],[NR],[SIG],[EPS],[AST]) VALUES (5,0,0.2,1.5,0)"));
        satz(ziel, 2, QStringLiteral("Z"));

        // Record 5 of the source arrives in the target as id 3, beside the target's own record 2.
        EXPECT_TRUE(ExpImp::copy(quelle, {5}, ziel, 3));
        EXPECT_TRUE(dialogs.transcript().empty());
        EXPECT_EQ(rowsOf(ziel, QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=3")), QStringList{"P"});
        EXPECT_EQ(scherpunkteTabelleVorhanden(ziel), c.zielHatDanachTabelle);
        // The single V1 row of record 5 arrives under the new id 3.
        EXPECT_EQ(messpunkteLesen(ziel, 3).size(), 1u);
        // Both reads come back in NR order, so the copied and original points line up by index.
        const std::vector<Scherpunkt> kopiert = scherpunkteLesen(ziel, 3), original = scherpunkteLesen(quelle, 5);
        ASSERT_EQ(kopiert.size(), size_t(c.anzahl));
        for (size_t i = 0; i < kopiert.size(); ++i) {
            EXPECT_EQ(kopiert[i].sig, original[i].sig);
            EXPECT_EQ(kopiert[i].tau, original[i].tau);
            EXPECT_EQ(kopiert[i].art, original[i].art);
        }
        // The target still gives false from DbCheck::check after the copy, in every case.
        EXPECT_FALSE(DbCheck::check(zielPfad, DbKind::Project));
    }
}

} // namespace talur::test
