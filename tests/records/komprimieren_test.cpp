// Compacting the working copy: the report of the gain, the temporary file, and the connection that is
// open again on the same file whatever happened.
#include "platform/core/FileOps.h"
#include "records/Komprimieren.h"
#include "records/befehle_support.h"
#include "records/daten_support.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

using Kompression = BefehleFixture;

// Fills the working copy with a kept and a dropped blob so that compaction leaves about `keep` bytes.
void fillAndFree(Connection& cnnX, int64_t keep, int64_t drop) {
    cnnX.execute(QStringLiteral("CREATE TABLE [BLEIBT] ([B] BLOB); CREATE TABLE [WEG] ([B] BLOB)"));
    cnnX.execute(QStringLiteral("INSERT INTO [BLEIBT] VALUES (zeroblob(%1))").arg(keep));
    if (drop > 0) {
        cnnX.execute(QStringLiteral("INSERT INTO [WEG] VALUES (zeroblob(%1))").arg(drop));
        cnnX.execute(QStringLiteral("DELETE FROM [WEG]"));
    }
}

TEST(KompressionRules, GainInPercentFromTheRoundedSizes) {
    struct Case {
        int64_t before, after;
        double gain;
    } cases[] = {
        {12000000, 3000000, 75.0},
        {12040000, 2960000, 75.0},
        {10100000, 3300000, 67.3},
        {5000000, 5000000, 0.0},
        {40960, 20480, 50.0},
        {20480, 20480, 0.0},
        {0, 0, 0.0}, // an empty file: nothing to divide by, nothing gained
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Komprimieren::gain(c.before, c.after), c.gain) << c.before << " -> " << c.after;
}

TEST(KompressionRules, TemporaryFileBesideTheWorkingCopy) {
    const struct {
        QString workingCopy, temp;
    } cases[] = {
        {QStringLiteral("/u/BENUTZER/X/TALUR.db"), QStringLiteral("/u/BENUTZER/X/TALURTEMP.db")},
        {QStringLiteral("/u/X/talur.DB"), QStringLiteral("/u/X/talurTEMP.db")},
        {QStringLiteral("/u/alt.db/X/TALUR.db"), QStringLiteral("/u/alt.db/X/TALURTEMP.db")},
        {QStringLiteral("/u/X/TALUR"), QStringLiteral("/u/X/TALURTEMP.db")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Komprimieren::tempPath(c.workingCopy), c.temp);
}

TEST_F(Kompression, ReportsTheGainAndReopensTheConnectionOnTheSameFile) {
    struct Case {
        const char* name;
        int64_t keep, drop;
        int sprache;
        QString report;
    } cases[] = {
        {"12 to 3", 2950000, 8960000, 3, QStringLiteral("Datenbank wurde um 75 % auf 3 MB komprimiert !")},
        {"12 to 3, English", 2950000, 8960000, 1, QStringLiteral("Database was compact about 75 % to 3 MB!")},
        {"nothing to gain", 2950000, 0, 3, QStringLiteral("Datenbank wurde um 0 % auf 3 MB komprimiert !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.cnnX.close();
        files::deleteFile(workingCopy());
        createDatabase(workingCopy(), QStringLiteral("project"));
        context.cnnX.open(workingCopy());
        addRecord(1, QStringLiteral("K1"), true);
        fillAndFree(context.cnnX, c.keep, c.drop);
        if (c.drop > 0) {
            ASSERT_EQ(Komprimieren::megabytes(files::fileSize(workingCopy())), 12.0f)
                << files::fileSize(workingCopy());
        } else {
            // Already compact: a first compaction takes away what the inserts left over.
            Komprimieren(context, QStringLiteral("Komprimieren")).run();
        }
        context.setLanguage(c.sprache, QStringLiteral(","));
        dialogs.clearTranscript();

        EXPECT_TRUE(Komprimieren(context, QStringLiteral("Komprimieren")).run());
        ASSERT_EQ(dialogs.transcript().size(), 1);
        const DialogRecord& box = dialogs.transcript().front();
        EXPECT_EQ(box.text, c.report);
        EXPECT_EQ(box.title, QStringLiteral("Komprimieren"));
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(Komprimieren::megabytes(files::fileSize(workingCopy())), 3.0f);
        EXPECT_TRUE(context.cnnX.isOpen());
        EXPECT_EQ(context.cnnX.path(), workingCopy());
        EXPECT_EQ(rowCounts(1), QStringLiteral("1,1,1,1,1"));
        EXPECT_FALSE(files::fileExists(Komprimieren::tempPath(workingCopy())));
        // Writing goes to the compacted file.
        context.cnnX.execute(QStringLiteral("UPDATE [E1] SET [KOM]='danach' WHERE [ID]=1"));
        Connection reader;
        reader.open(workingCopy());
        EXPECT_EQ(rowsOf(reader, QStringLiteral("SELECT [KOM] FROM [E1]")),
                  QStringList{QStringLiteral("danach")});
    }
}

TEST_F(Kompression, SmallFileReportsItsGainFromTheBytes) {
    // A database of a few pages only, below 0.05 MB.
    context.cnnX.close();
    files::deleteFile(workingCopy());
    context.cnnX.create(workingCopy());
    fillAndFree(context.cnnX, 100, 20000);
    const int64_t before = files::fileSize(workingCopy());
    ASSERT_EQ(Komprimieren::megabytes(before), 0.0f);
    EXPECT_TRUE(Komprimieren(context, QStringLiteral("Komprimieren")).run());
    const int64_t after = files::fileSize(workingCopy());
    ASSERT_LT(after, before);
    const QString expected = QStringLiteral("Datenbank wurde um ") +
                             QString::number(Komprimieren::gain(before, after)).replace(u'.', u',') +
                             QStringLiteral(" % auf 0 MB komprimiert !");
    EXPECT_GT(Komprimieren::gain(before, after), 0.0);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts().front(), expected);
}

// A failing compaction is reported; whether the user goes on or cancels, the working copy stays whole and
// the connection is open on it again.
TEST_F(Kompression, FailureKeepsTheWorkingCopyAndReopensTheConnection) {
    addRecord(1, QStringLiteral("K1"), true);
    ASSERT_TRUE(QDir().mkpath(Komprimieren::tempPath(workingCopy()))); // a folder where the file must go
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        dialogs.clearTranscript();
        dialogs.queueAnswer(answer);
        EXPECT_EQ(Komprimieren(context, QStringLiteral("Komprimieren")).run(), answer == MsgAnswer::Ok);
        const QStringList texts = messageTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.front().startsWith(QStringLiteral("VB-Fehler: 75\n")))
            << texts.front().toStdString();
        EXPECT_EQ(dialogs.transcript().front().title, QStringLiteral("Komprimieren"));
        EXPECT_TRUE(context.cnnX.isOpen());
        EXPECT_EQ(context.cnnX.path(), workingCopy());
        EXPECT_EQ(rowCounts(1), QStringLiteral("1,1,1,1,1"));
    }
}

// A file still open elsewhere in the program is not replaced under that connection's feet.
TEST_F(Kompression, WorkingCopyOpenElsewhereIsNotReplaced) {
    addRecord(1, QStringLiteral("K1"), true);
    Connection other;
    other.open(workingCopy());
    dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(Komprimieren(context, QStringLiteral("Komprimieren")).run());
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(QStringLiteral("VB-Fehler: 70\n")));
    other.execute(QStringLiteral("UPDATE [E1] SET [KOM]='gesehen'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [KOM] FROM [E1]")), QStringList{QStringLiteral("gesehen")});
    EXPECT_FALSE(files::fileExists(Komprimieren::tempPath(workingCopy())));
}

// A temporary file left by an interrupted run never takes the working copy's place.
TEST_F(Kompression, LeftoverTemporaryFileIsReplaced) {
    addRecord(1, QStringLiteral("NEU"), true);
    createDatabase(Komprimieren::tempPath(workingCopy()), QStringLiteral("project"));
    EXPECT_TRUE(Komprimieren(context, QStringLiteral("Komprimieren")).run());
    EXPECT_EQ(rows(QStringLiteral("SELECT [KEN] FROM [E1]")), QStringList{QStringLiteral("NEU")});
}

} // namespace

} // namespace talur::test
