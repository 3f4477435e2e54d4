// Measured compression points of a record: reading them, an older project without their table, and
// the record commands that carry them (Delete, copying between projects).
#include "platform/core/RunError.h"
#include "records/DbCheck.h"
#include "records/DbSchema.h"
#include "records/ExpImp.h"
#include "records/Messpunkte.h"
#include "records/RecordCommands.h"
#include "records/daten_support.h"

namespace talur::test {

namespace {

// A project database as it was made before the measured points existed.
void ohnePunktTabelle(Connection& c) {
    c.execute(QStringLiteral("DROP TABLE [V1]"));
}

void satz(Connection& c, int32_t id, const QString& ken) {
    c.execute(
        QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (%1,%2,1)").arg(id).arg(sqlLiteral(ken)));
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1]) VALUES (%1,0.5)").arg(id));
}

// Points stored out of NR order, so that reading has to sort them.
void punkte(Connection& c, int32_t id, int anzahl) {
    for (int nr = anzahl - 1; nr >= 0; --nr)
        c.execute(QStringLiteral("INSERT INTO [V1] ([ID],[NR],[SIG],[EPS],[AST]) VALUES (%1,%2,%3,%4,%5)")
                      .arg(id)
                      .arg(nr)
                      .arg(0.1 * (nr + 1))
                      .arg(0.5 * (nr + 1))
                      .arg(nr >= 2 ? 1 : 0));
}

} // namespace

class Messpunkte : public DatenFixture {};

TEST_F(Messpunkte, AreReadInRowOrderWithoutIncompleteRowsAndOnlyForTheirRecord) {
    satz(context.cnnX, 1, QStringLiteral("A"));
    satz(context.cnnX, 2, QStringLiteral("B"));
    punkte(context.cnnX, 1, 3);
    punkte(context.cnnX, 2, 1);
    context.cnnX.execute(QStringLiteral("INSERT INTO [V1] ([ID],[NR],[SIG]) VALUES (1,7,0.9)"));
    context.cnnX.execute(QStringLiteral("INSERT INTO [V1] ([ID],[NR],[SIG],[EPS]) VALUES (1,8,1.5,4)"));
    const std::vector<Messpunkt> p = messpunkteLesen(context.cnnX, 1);
    ASSERT_EQ(p.size(), 4u);
    const float sig[] = {0.1f, 0.2f, 0.3f, 1.5f}, eps[] = {0.5f, 1.0f, 1.5f, 4.0f};
    const int16_t ast[] = {0, 0, 1, 0}; // a missing branch counts as first loading
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_FLOAT_EQ(p[i].sig, sig[i]) << i;
        EXPECT_FLOAT_EQ(p[i].eps, eps[i]) << i;
        EXPECT_EQ(p[i].ast, ast[i]) << i;
    }
    EXPECT_EQ(messpunkteLesen(context.cnnX, 2).size(), 1u);
    EXPECT_TRUE(messpunkteLesen(context.cnnX, 3).empty());
}

TEST_F(Messpunkte, AnOlderProjectIsAcceptedHasNoPointsAndGetsTheTableAsTheSchemaDeclaresIt) {
    ohnePunktTabelle(context.cnnX);
    satz(context.cnnX, 1, QStringLiteral("A"));
    EXPECT_FALSE(messpunkteTabelleVorhanden(context.cnnX));
    EXPECT_TRUE(messpunkteLesen(context.cnnX, 1).empty());
    EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));

    messpunkteTabelleAnlegen(context.cnnX);
    messpunkteTabelleAnlegen(context.cnnX); // a second time changes nothing
    ASSERT_TRUE(messpunkteTabelleVorhanden(context.cnnX));
    EXPECT_EQ(context.cnnX.columnNames(QStringLiteral("V1")),
              DbSchema::table(DbKind::Project, "V1")->columns);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE [name]='V1_ID'")),
              QStringList{"1"});
    // The project is as whole as one made with the table.
    EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));
}

TEST_F(Messpunkte, DeleteRemovesThePointsAndWorksInAProjectWithoutThem) {
    for (bool mitTabelle : {true, false}) {
        SCOPED_TRACE(mitTabelle ? "with the table" : "older project");
        context.cnnX.close();
        QFile::remove(folder.file(QStringLiteral("TALUR.db")));
        createDatabase(folder.file(QStringLiteral("TALUR.db")), QStringLiteral("project"));
        context.cnnX.open(folder.file(QStringLiteral("TALUR.db")));
        if (!mitTabelle)
            ohnePunktTabelle(context.cnnX);
        satz(context.cnnX, 1, QStringLiteral("A"));
        satz(context.cnnX, 2, QStringLiteral("B"));
        if (mitTabelle) {
            punkte(context.cnnX, 1, 3);
            punkte(context.cnnX, 2, 2);
        }
        RecordCommands::deleteRecord(context.cnnX, 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM [E1] WHERE [ID]=1")), QStringList{"0"});
        EXPECT_EQ(messpunkteLesen(context.cnnX, 1).size(), 0u);
        EXPECT_EQ(messpunkteLesen(context.cnnX, 2).size(), mitTabelle ? 2u : 0u);
        EXPECT_EQ(messpunkteTabelleVorhanden(context.cnnX), mitTabelle);
    }
}

// Copying a record to another project: the points go with it; the target gets the table only for a
// record that has points.
TEST_F(Messpunkte, CopyingBetweenProjectsCarriesThePoints) {
    struct Case {
        const char* name;
        bool quelleMitTabelle;
        int anzahl; // points of the copied record
        bool zielMitTabelle;
        bool zielHatDanachTabelle;
    };
    const Case cases[] = {
        {"points into an older project", true, 4, false, true},
        {"points into a project with the table", true, 4, true, true},
        {"no points into an older project", true, 0, false, false},
        {"from an older project", false, 0, false, false},
        {"from an older project into a newer one", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString quellPfad = dir.file(QStringLiteral("q.db")),
                      zielPfad = dir.file(QStringLiteral("z.db"));
        createDatabase(quellPfad, QStringLiteral("project"));
        createDatabase(zielPfad, QStringLiteral("project"));
        Connection quelle, ziel;
        quelle.open(quellPfad);
        ziel.open(zielPfad);
        if (!c.quelleMitTabelle)
            ohnePunktTabelle(quelle);
        if (!c.zielMitTabelle)
            ohnePunktTabelle(ziel);
        satz(quelle, 5, QStringLiteral("P"));
        punkte(quelle, 5, c.anzahl);
        satz(ziel, 2, QStringLiteral("Z"));

        EXPECT_TRUE(ExpImp::copy(quelle, {5}, ziel, 3));
        EXPECT_TRUE(dialogs.transcript().empty());
        EXPECT_EQ(rowsOf(ziel, QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=3")), QStringList{"P"});
        EXPECT_EQ(messpunkteTabelleVorhanden(ziel), c.zielHatDanachTabelle);
        const std::vector<Messpunkt> kopiert = messpunkteLesen(ziel, 3),
                                     original = messpunkteLesen(quelle, 5);
        ASSERT_EQ(kopiert.size(), size_t(c.anzahl));
        for (size_t i = 0; i < kopiert.size(); ++i) {
            EXPECT_EQ(kopiert[i].sig, original[i].sig);
            EXPECT_EQ(kopiert[i].eps, original[i].eps);
            EXPECT_EQ(kopiert[i].ast, original[i].ast);
        }
        if (c.zielHatDanachTabelle) {
            EXPECT_FALSE(DbCheck::check(zielPfad, DbKind::Project));
        }
    }
}

// A copy that fails after the table was made leaves the target as it was, table included.
TEST_F(Messpunkte, AFailedCopyTakesTheNewTableBackWithTheRecord) {
    TempFolder dir;
    const QString quellPfad = dir.file(QStringLiteral("q.db")), zielPfad = dir.file(QStringLiteral("z.db"));
    createDatabase(quellPfad, QStringLiteral("project"));
    createDatabase(zielPfad, QStringLiteral("project"));
    Connection quelle, ziel;
    quelle.open(quellPfad);
    ziel.open(zielPfad);
    ohnePunktTabelle(ziel);
    satz(quelle, 5, QStringLiteral("P"));
    punkte(quelle, 5, 2);
    // One column more in the source than the schema has: the rows cannot be copied by position.
    quelle.execute(QStringLiteral("ALTER TABLE [V1] ADD COLUMN [X] REAL"));
    dialogs.queueAnswer(MsgAnswer::Ok);
    ExpImp::copy(quelle, {5}, ziel, 3);
    EXPECT_EQ(dialogs.transcript().size(), 1u);
    EXPECT_FALSE(messpunkteTabelleVorhanden(ziel));
    EXPECT_EQ(rowsOf(ziel, QStringLiteral("SELECT count(*) FROM [E1]")), QStringList{"0"});
}

} // namespace talur::test
