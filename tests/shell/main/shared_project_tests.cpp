// Start-up on a project that others use and after runs that were killed: a journal left beside the
// project by a killed writer, and the files of a killed compaction in the user's folder.
#include "ShellFixture.h"

#include "support/KilledWrite.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST_F(ShellTest, AProjectAKilledWriterLeftStartsWithTheRowsBeforeTheWrite) {
    addRecord(projectDb(), 1, QStringLiteral("VORHER"), QStringLiteral("alt"), true);
    addRecord(projectDb(), 2, QStringLiteral("AUCH"), {}, false);
    const QString query = QStringLiteral("SELECT [ID],[KEN],[KOM],[AKT] FROM [E1] ORDER BY [ID]");
    const QStringList before = rowsOf(projectDb(), query);
    const QString scratch = root() + QStringLiteral("/schreiber.db");
    ASSERT_TRUE(QFile::copy(projectDb(), scratch));
    leaveKilledWrite(scratch, projectDb());

    ASSERT_EQ(start(), StartResult::Running);

    EXPECT_EQ(messageTexts(), QStringList{});
    EXPECT_EQ(rowsOf(workingCopy(), query), before);
    EXPECT_EQ(rowsOf(projectDb(), query), before);
    EXPECT_EQ(filesIn(projectsFolder() + QStringLiteral("/P1")), QStringList{QStringLiteral("TALUR.db")});
    m_main->mnuBEENDEN_Click();
}

// Start-up holds the user's run lock, so no compaction of this user is running: whatever a compaction
// left is a leftover, the compacted file itself included. Other files stay.
// So are those of a killed Save or merge; the base and its state stay for the working copy they belong to.
TEST_F(ShellTest, FilesOfAKilledCompactionAreRemovedAtStart) {
    const QString userFolder = root() + QStringLiteral("/BENUTZER/TESTER");
    QDir().mkpath(userFolder);
    const QStringList leftovers = {QStringLiteral("TALURTEMP.db"), QStringLiteral("TALURTEMP.db-journal"),
                                   QStringLiteral("TALURTEMP.db.Ab12Cd.tmp"),
                                   QStringLiteral("TALURTEMP.db.Ab12Cd.tmp-journal"),
                                   QStringLiteral("TALUR_BASIS.db.Xy34Zw.tmp"), QStringLiteral("TALUR_BASIS.db.alt"),
                                   QStringLiteral("TALUR_BASIS.txt.neu"), QStringLiteral("TALUR_ABGLEICH.db"),
                                   QStringLiteral("TALUR_ABGLEICH.db-journal"),
                                   QStringLiteral("TALUR_ABGLEICH.db.Qr56St.tmp")};
    const QStringList others = {QStringLiteral("TALURTEMP.db.txt"), QStringLiteral("notizen.txt")};
    for (const QString& name : leftovers + others)
        writeFile(userFolder + u'/' + name, "halb");

    ASSERT_EQ(start(), StartResult::Running);

    EXPECT_EQ(messageTexts(), QStringList{});
    const QStringList present = filesIn(userFolder);
    for (const QString& name : leftovers)
        EXPECT_FALSE(present.contains(name)) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(present.contains(name)) << name.toStdString();
    m_main->mnuBEENDEN_Click();
}

} // namespace talur::test
