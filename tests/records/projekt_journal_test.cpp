// Rolling back what a killed writer left beside a project: only while no writer of this program holds it.
#include "records/ProjektJournal.h"
#include "records/ProjektSperre.h"
#include "records/daten_support.h"
#include "support/KilledWrite.h"

#include <QFile>

namespace talur::test {

namespace {

TEST(ProjektJournalTest, RolledBackUnlessAWriterOfTheProgramHoldsTheProject) {
    TempFolder folder;
    const QString project = folder.file(QStringLiteral("TALUR.db"));
    const QString scratch = folder.file(QStringLiteral("schreiber.db"));
    createDatabase(scratch, QStringLiteral("project"));
    {
        Connection c;
        c.open(scratch);
        c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM]) VALUES (1,'A','vorher')"));
        c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1]) VALUES (1,2.5)"));
    }
    leaveKilledWrite(scratch, project);
    const QString journal = project + QStringLiteral("-journal");

    {
        // A writer at work: its journal is its own.
        ProjektSperre writer(project);
        ASSERT_TRUE(writer.take(0));
        EXPECT_FALSE(ProjektJournal::rollBack(project, 100));
        EXPECT_TRUE(QFile::exists(journal));
    }

    EXPECT_TRUE(ProjektJournal::rollBack(project, 100));
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(QFile::exists(ProjektSperre::lockPath(project)));
    EXPECT_EQ(rowsOf(project, QStringLiteral("SELECT [KEN],[KOM] FROM [E1]")),
              QStringList{QStringLiteral("A|vorher")});
    EXPECT_EQ(rowsOf(project, QStringLiteral("SELECT count(*) FROM [E2]")), QStringList{QStringLiteral("1")});
    // Nothing left to do: no lock file is even made.
    EXPECT_FALSE(ProjektJournal::rollBack(project, 100));
    EXPECT_FALSE(QFile::exists(ProjektSperre::lockPath(project)));
}

} // namespace

} // namespace talur::test
