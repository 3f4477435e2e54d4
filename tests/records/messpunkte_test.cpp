// The optional tables of points of a record, the measured compression points (V1) and the shear tests (V2):
// reading them, an older project without their table, and the record commands that carry them (Delete,
// copying between projects).
#include "platform/core/RunError.h"
#include "records/DbCheck.h"
#include "records/DbSchema.h"
#include "records/ExpImp.h"
#include "records/Messpunkte.h"
#include "records/RecordCommands.h"
#include "records/Scherversuche.h"
#include "records/daten_support.h"

#include <array>
#include <cmath>
#include <functional>

namespace talur::test {

namespace {

// A point as (stress, value, kind): compression (SIG, EPS, AST) or shear (SIG, TAU, ART).
using Punkt = std::array<float, 3>;

struct Tabelle {
    const char* name;
    std::array<const char*, 3> spalten;
    std::function<std::vector<Punkt>(Connection&, int32_t, Messluecken)> lesen;
    std::function<bool(Connection&)> vorhanden;
    std::function<void(Connection&)> anlegen;
};

template <typename P> std::vector<Punkt> alsPunkte(const std::vector<P>& punkte) {
    std::vector<Punkt> result;
    for (const P& p : punkte) {
        if constexpr (std::is_same_v<P, Messpunkt>)
            result.push_back({p.sig, p.eps, float(p.ast)});
        else
            result.push_back({p.sig, p.tau, float(p.art)});
    }
    return result;
}

const Tabelle kTabellen[] = {
    {"V1",
     {"SIG", "EPS", "AST"},
     [](Connection& c, int32_t id, Messluecken l) { return alsPunkte(messpunkteLesen(c, id, l)); },
     messpunkteTabelleVorhanden,
     messpunkteTabelleAnlegen},
    {"V2",
     {"SIG", "TAU", "ART"},
     [](Connection& c, int32_t id, Messluecken l) { return alsPunkte(scherpunkteLesen(c, id, l)); },
     scherpunkteTabelleVorhanden,
     scherpunkteTabelleAnlegen},
};

// A project database as it was made before the table existed.
void ohnePunktTabelle(Connection& c, const Tabelle& t) {
    c.execute(QStringLiteral("DROP TABLE [%1]").arg(QLatin1String(t.name)));
}

void satz(Connection& c, int32_t id, const QString& ken) {
    c.execute(
        QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (%1,%2,1)").arg(id).arg(sqlLiteral(ken)));
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1]) VALUES (%1,0.5)").arg(id));
}

// Points stored out of NR order, so that reading has to sort them.
void punkte(Connection& c, const Tabelle& t, int32_t id, int anzahl) {
    for (int nr = anzahl - 1; nr >= 0; --nr)
        c.execute(QStringLiteral("INSERT INTO [%1] ([ID],[NR],[%2],[%3],[%4]) VALUES (%5,%6,%7,%8,%9)")
                      .arg(QLatin1String(t.name), QLatin1String(t.spalten[0]), QLatin1String(t.spalten[1]),
                           QLatin1String(t.spalten[2]))
                      .arg(id)
                      .arg(nr)
                      .arg(0.1 * (nr + 1))
                      .arg(0.5 * (nr + 1))
                      .arg(nr >= 2 ? 1 : 0));
}

} // namespace

class Messpunkte : public DatenFixture {};

TEST_F(Messpunkte, AreReadInRowOrderWithoutIncompleteRowsAndOnlyForTheirRecord) {
    for (const Tabelle& t : kTabellen) {
        SCOPED_TRACE(t.name);
        for (const char* tabelle : {"E1", "E2"})
            context.cnnX.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabelle)));
        satz(context.cnnX, 1, QStringLiteral("A"));
        satz(context.cnnX, 2, QStringLiteral("B"));
        punkte(context.cnnX, t, 1, 3);
        punkte(context.cnnX, t, 2, 1);
        context.cnnX.execute(
            QStringLiteral("INSERT INTO [%1] ([ID],[NR],[SIG]) VALUES (1,7,0.9)").arg(t.name));
        context.cnnX.execute(QStringLiteral("INSERT INTO [%1] ([ID],[NR],[SIG],[%2]) VALUES (1,8,1.5,4)")
                                 .arg(QLatin1String(t.name), QLatin1String(t.spalten[1])));
        const std::vector<Punkt> p = t.lesen(context.cnnX, 1, Messluecken::Auslassen);
        ASSERT_EQ(p.size(), 4u);
        const float sig[] = {0.1f, 0.2f, 0.3f, 1.5f}, eps[] = {0.5f, 1.0f, 1.5f, 4.0f};
        const int16_t ast[] = {0, 0, 1, 0}; // a missing branch or kind counts as first loading or peak
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_FLOAT_EQ(p[i][0], sig[i]) << i;
            EXPECT_FLOAT_EQ(p[i][1], eps[i]) << i;
            EXPECT_EQ(p[i][2], ast[i]) << i;
        }
        // Kept for a caller that names the row: the one without its value, as NaN.
        const std::vector<Punkt> alle = t.lesen(context.cnnX, 1, Messluecken::AlsNaN);
        ASSERT_EQ(alle.size(), 5u);
        EXPECT_TRUE(std::isnan(alle[3][1]));
        EXPECT_EQ(t.lesen(context.cnnX, 2, Messluecken::Auslassen).size(), 1u);
        EXPECT_TRUE(t.lesen(context.cnnX, 3, Messluecken::Auslassen).empty());
    }
}

TEST_F(Messpunkte, AnOlderProjectIsAcceptedHasNoPointsAndGetsTheTableAsTheSchemaDeclaresIt) {
    satz(context.cnnX, 1, QStringLiteral("A"));
    for (const Tabelle& t : kTabellen) {
        SCOPED_TRACE(t.name);
        ohnePunktTabelle(context.cnnX, t);
        EXPECT_FALSE(t.vorhanden(context.cnnX));
        EXPECT_TRUE(t.lesen(context.cnnX, 1, Messluecken::Auslassen).empty());
        EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));

        t.anlegen(context.cnnX);
        t.anlegen(context.cnnX); // a second time changes nothing
        ASSERT_TRUE(t.vorhanden(context.cnnX));
        EXPECT_EQ(context.cnnX.columnNames(QLatin1String(t.name)),
                  DbSchema::table(DbKind::Project, t.name)->columns);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE [name]='%1_ID'").arg(t.name)),
                  QStringList{"1"});
        // The project is as whole as one made with the table.
        EXPECT_FALSE(DbCheck::check(context.cnnX.path(), DbKind::Project));
    }
}

TEST_F(Messpunkte, DeleteRemovesThePointsAndWorksInAProjectWithoutThem) {
    for (const Tabelle& t : kTabellen)
        for (bool mitTabelle : {true, false}) {
            SCOPED_TRACE(std::string(t.name) + (mitTabelle ? ", with the table" : ", older project"));
            context.cnnX.close();
            QFile::remove(folder.file(QStringLiteral("TALUR.db")));
            createDatabase(folder.file(QStringLiteral("TALUR.db")), QStringLiteral("project"));
            context.cnnX.open(folder.file(QStringLiteral("TALUR.db")));
            if (!mitTabelle)
                ohnePunktTabelle(context.cnnX, t);
            satz(context.cnnX, 1, QStringLiteral("A"));
            satz(context.cnnX, 2, QStringLiteral("B"));
            if (mitTabelle) {
                punkte(context.cnnX, t, 1, 3);
                punkte(context.cnnX, t, 2, 2);
            }
            RecordCommands::deleteRecord(context.cnnX, 1);
            EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM [E1] WHERE [ID]=1")), QStringList{"0"});
            EXPECT_EQ(t.lesen(context.cnnX, 1, Messluecken::Auslassen).size(), 0u);
            EXPECT_EQ(t.lesen(context.cnnX, 2, Messluecken::Auslassen).size(), mitTabelle ? 2u : 0u);
            EXPECT_EQ(t.vorhanden(context.cnnX), mitTabelle);
        }
}

// Copying a record to another project: the points go with it; the target gets the table only for a
// record that has points, and a project without the table on either side copies as before.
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
    for (const Tabelle& t : kTabellen)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.name);
            TempFolder dir;
            const QString quellPfad = dir.file(QStringLiteral("q.db")),
                          zielPfad = dir.file(QStringLiteral("z.db"));
            createDatabase(quellPfad, QStringLiteral("project"));
            createDatabase(zielPfad, QStringLiteral("project"));
            Connection quelle, ziel;
            quelle.open(quellPfad);
            ziel.open(zielPfad);
            if (!c.quelleMitTabelle)
                ohnePunktTabelle(quelle, t);
            if (!c.zielMitTabelle)
                ohnePunktTabelle(ziel, t);
            satz(quelle, 5, QStringLiteral("P"));
            punkte(quelle, t, 5, c.anzahl);
            satz(ziel, 2, QStringLiteral("Z"));

            EXPECT_TRUE(ExpImp::copy(quelle, {5}, ziel, 3));
            EXPECT_TRUE(dialogs.transcript().empty());
            EXPECT_EQ(rowsOf(ziel, QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID]=3")), QStringList{"P"});
            EXPECT_EQ(t.vorhanden(ziel), c.zielHatDanachTabelle);
            const std::vector<Punkt> kopiert = t.lesen(ziel, 3, Messluecken::Auslassen),
                                     original = t.lesen(quelle, 5, Messluecken::Auslassen);
            ASSERT_EQ(kopiert.size(), size_t(c.anzahl));
            EXPECT_EQ(kopiert, original);
            if (c.zielHatDanachTabelle) {
                EXPECT_FALSE(DbCheck::check(zielPfad, DbKind::Project));
            }
        }
}

// A copy that fails after the table was made leaves the target as it was, table included.
TEST_F(Messpunkte, AFailedCopyTakesTheNewTableBackWithTheRecord) {
    for (const Tabelle& t : kTabellen) {
        SCOPED_TRACE(t.name);
        TempFolder dir;
        const QString quellPfad = dir.file(QStringLiteral("q.db")),
                      zielPfad = dir.file(QStringLiteral("z.db"));
        createDatabase(quellPfad, QStringLiteral("project"));
        createDatabase(zielPfad, QStringLiteral("project"));
        Connection quelle, ziel;
        quelle.open(quellPfad);
        ziel.open(zielPfad);
        ohnePunktTabelle(ziel, t);
        satz(quelle, 5, QStringLiteral("P"));
        punkte(quelle, t, 5, 2);
        // One column more in the source than the schema has: the rows cannot be copied by position.
        quelle.execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN [X] REAL").arg(t.name));
        dialogs.clearTranscript();
        dialogs.queueAnswer(MsgAnswer::Ok);
        ExpImp::copy(quelle, {5}, ziel, 3);
        EXPECT_EQ(dialogs.transcript().size(), 1u);
        EXPECT_FALSE(t.vorhanden(ziel));
        EXPECT_EQ(rowsOf(ziel, QStringLiteral("SELECT count(*) FROM [E1]")), QStringList{"0"});
    }
}

} // namespace talur::test
