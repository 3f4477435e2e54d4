// The working copy across runs: one run per user, a killed run's lock and leftovers, a damaged copy,
// and the project left as it is until Save.
#include "ShellFixture.h"

#include "platform/core/SystemInfo.h"
#include "shell/StatusPanels.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace talur::test {

namespace {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

#ifdef Q_OS_UNIX
// The lock a killed run leaves behind: written by a process that no longer exists.
void writeStaleLock(const QString& path) {
    QByteArray content;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const qsizetype lineEnd = content.indexOf('\n');
    ASSERT_GT(lineEnd, 0);
    writeFile(path, QByteArray::number(child) + content.mid(lineEnd));
}
#endif

} // namespace

// A damaged working copy of an interrupted run is not offered: it is moved aside, never deleted, and the
// run starts from the project database, so no later start trips over it again.
TEST_F(ShellTest, DamagedKeptWorkingCopyIsMovedAsideAndTheStartGoesOn) {
    struct Case {
        const char* name;
        const char* locale;
        std::function<void(const QString&)> damage;
        const char* head;
        const char* reason;
        const char* tail;
    } cases[] = {
        {"garbage", "de_DE",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("garbage");
         },
         " der unterbrochenen Ausführung ist beschädigt und kann nicht übernommen werden.",
         "Die Datei ist keine SQLite-Datenbank.",
         "beiseitegelegt; das Programm beginnt mit den Daten des Projekts P1."},
        {"table missing", "en_US",
         [](const QString& path) {
             Connection c;
             c.open(path);
             c.execute(QStringLiteral("DROP TABLE [E3]"));
         },
         " of the interrupted run is damaged and cannot be taken over.", "Table E3 is missing.",
         "; the program starts with the data of project P1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sys::overrideLocale(QString::fromLatin1(c.locale));
        addRecord(projectDb(), 1, QStringLiteral("PROJEKT"), {}, true);
        const QString userFolder = root() + QStringLiteral("/BENUTZER/TESTER");
        QDir().mkpath(userFolder);
        QFile::copy(projectDb(), workingCopy());
        c.damage(workingCopy());
        const QByteArray damaged = fileHash(workingCopy());
        m_dialogs.clearTranscript();

        ASSERT_EQ(start(), StartResult::Running);

        // One box, no question about keeping it.
        ASSERT_EQ(messageTexts().size(), 1);
        const DialogRecord& box = m_dialogs.transcript().first();
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << box.text.toStdString();
        EXPECT_EQ(lines[0], workingCopy().prepend(c.locale[0] == 'e' ? QStringLiteral("The working copy ")
                                                                     : QStringLiteral("Die Arbeitskopie ")) +
                                QString::fromUtf8(c.head));
        EXPECT_EQ(lines[1], QString::fromUtf8(c.reason));
        EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8(c.tail))) << lines[2].toStdString();

        // The damaged file lies beside the fresh copy, unchanged, under a name with date and time.
        const QStringList aside =
            QDir(userFolder).entryList({QStringLiteral("TALUR_damaged_*.db")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^TALUR_damaged_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.db$"))
                        .match(aside[0])
                        .hasMatch())
            << aside[0].toStdString();
        EXPECT_TRUE(lines[2].contains(userFolder + u'/' + aside[0]));
        EXPECT_EQ(fileHash(userFolder + u'/' + aside[0]), damaged);
        EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("PROJEKT"));
        EXPECT_FALSE(m_main->changed());
        EXPECT_EQ(adminRow()->PROG, QStringLiteral("TALUR"));
        m_main->mnuBEENDEN_Click();
        EXPECT_TRUE(QFile::exists(userFolder + u'/' + aside[0]));
    }
}

// A second start for the same user would take the working copy from under the running program: it is
// refused before it writes anything, and the first run goes on as if nothing happened.
TEST_F(ShellTest, SecondStartForTheSameUserIsRefusedAndTouchesNothing) {
    struct Case {
        const char* locale;
        const char* head;
    } cases[] = {{"de_DE",
                  "Programm TALUR läuft bereits für den Benutzer TESTER!\n"
                  "Bitte das laufende Programm verwenden; ein zweiter Start würde dessen Arbeitskopie "
                  "zerstören.\n(Sperrdatei: "},
                 {"en_US", "Program TALUR is already running for the user TESTER!\n"
                           "Please use the running program; a second start would destroy its working copy.\n"
                           "(Lock file: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        SetUp();
        sys::overrideLocale(QString::fromLatin1(c.locale));
        ASSERT_EQ(start(), StartResult::Running);
        frmMAIN& first = *m_main;
        addRecord(workingCopy(), 1, QStringLiteral("ERSTER"), {}, true); // the first run's work
        first.setChanged(true);
        // Temporary files of a copy the first run is making right now look like leftovers.
        const QString userFolder = root() + QStringLiteral("/BENUTZER/TESTER");
        const QString projectFolder = projectsFolder() + QStringLiteral("/P1");
        writeFile(userFolder + QStringLiteral("/TALUR.db.a1b2c3.tmp"), "laufende Kopie");
        writeFile(projectFolder + QStringLiteral("/TALUR.db.d4e5f6.tmp"), "laufendes Speichern");
        const QByteArray workingBefore = fileHash(workingCopy());
        const QByteArray archiveBefore = fileHash(archiveDb());
        const QByteArray projectBefore = fileHash(projectDb());
        const QStringList userFiles = filesIn(userFolder);
        const QStringList projectFiles = filesIn(projectFolder);
        m_dialogs.clearTranscript();

        frmMAIN second(programFolder());
        second.setFrameLauncher([](const QString&) { return true; });
        EXPECT_EQ(second.load(), StartResult::Refused);

        ASSERT_EQ(m_dialogs.transcript().size(), 1);
        const DialogRecord& box = m_dialogs.transcript().first();
        EXPECT_EQ(box.text, QString::fromUtf8(c.head) + workingCopy() + QStringLiteral(".lock)"));
        EXPECT_EQ(box.title, QStringLiteral("TALUR"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_FALSE(second.isVisible());
        EXPECT_EQ(fileHash(workingCopy()), workingBefore);
        EXPECT_EQ(fileHash(archiveDb()), archiveBefore);
        EXPECT_EQ(fileHash(projectDb()), projectBefore);
        EXPECT_EQ(filesIn(userFolder), userFiles);
        EXPECT_EQ(filesIn(projectFolder), projectFiles);
        EXPECT_EQ(adminRow()->PROG, QStringLiteral("TALUR"));
        second.close();

        // The first run still works on its working copy and saves it.
        addRecord(workingCopy(), 2, QStringLiteral("ZWEITER"), {}, true);
        first.refreshRecordPanel();
        EXPECT_EQ(first.stbMAIN().panel(6)->text(), QStringLiteral("ERSTER,..."));
        m_dialogs.queueAnswer(MsgAnswer::Yes);
        first.mnuBEENDEN_Click();
        EXPECT_EQ(countRecords(projectDb()), 2);
        EXPECT_FALSE(QFile::exists(workingCopy()));

        // Once it has ended the next start runs, and the leftovers no program holds any more are gone.
        m_dialogs.clearTranscript();
        ASSERT_EQ(start(), StartResult::Running);
        EXPECT_TRUE(m_dialogs.transcript().isEmpty());
        EXPECT_FALSE(QFile::exists(userFolder + QStringLiteral("/TALUR.db.a1b2c3.tmp")));
        EXPECT_FALSE(QFile::exists(projectFolder + QStringLiteral("/TALUR.db.d4e5f6.tmp")));
        m_main->mnuBEENDEN_Click();
    }
}

#ifdef Q_OS_UNIX
// A killed run leaves its lock and its working copy: the lock is taken over, the question comes as ever.
TEST_F(ShellTest, LockOfAKilledRunIsStaleAndTheInterruptedRunQuestionComes) {
    const QString userFolder = root() + QStringLiteral("/BENUTZER/TESTER");
    QDir().mkpath(userFolder);
    QFile::copy(projectDb(), workingCopy());
    addRecord(workingCopy(), 1, QStringLiteral("GERETTET"), {}, true);
    writeStaleLock(workingCopy() + QStringLiteral(".lock"));
    // A save that was killed half-way left its temporary file and journal.
    const QString projectFolder = projectsFolder() + QStringLiteral("/P1");
    for (const char* name : {"/TALUR.db.Xy12Zq.tmp", "/TALUR.db.Xy12Zq.tmp-journal"})
        writeFile(projectFolder + QLatin1String(name), "halb");
    m_dialogs.queueAnswer(MsgAnswer::Yes);

    ASSERT_EQ(start(), StartResult::Running);

    EXPECT_EQ(messageTexts(), QStringList{StartUp::textInterrupted(3)});
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("GERETTET"));
    EXPECT_EQ(filesIn(projectFolder), QStringList{QStringLiteral("TALUR.db")});
    // The lock is this run's now: another start is refused.
    m_dialogs.clearTranscript();
    frmMAIN second(programFolder());
    EXPECT_EQ(second.load(), StartResult::Refused);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Programm TALUR läuft bereits")));
}
#endif

// The project is not the program's until Save: starting leaves a project in WAL mode byte for byte as it
// is, with nothing beside it, and the working copy is one self-contained file.
TEST_F(ShellTest, StartUpLeavesAProjectInWalModeAsItIs) {
    addRecord(projectDb(), 1, QStringLiteral("WAL"), {}, true);
    const QString presets = settingsFolder() + QStringLiteral("/VORGABE.db");
    for (const QString& database : {projectDb(), presets}) {
        Connection connection;
        connection.open(database);
        connection.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    const QString projectFolder = projectsFolder() + QStringLiteral("/P1");
    const QByteArray before = fileHash(projectDb());
    const QByteArray presetsBefore = fileHash(presets);
    ASSERT_EQ(filesIn(projectFolder), QStringList{QStringLiteral("TALUR.db")});

    ASSERT_EQ(start(), StartResult::Running);

    EXPECT_EQ(fileHash(projectDb()), before);
    EXPECT_EQ(filesIn(projectFolder), QStringList{QStringLiteral("TALUR.db")});
    // The presets are only read as well.
    EXPECT_TRUE(m_main->cnnX_V().isOpen());
    EXPECT_EQ(fileHash(presets), presetsBefore);
    EXPECT_EQ(filesIn(settingsFolder()), (QStringList{"ARCHIV.db", "VORGABE.db"}));
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("WAL"));
    QFile copy(workingCopy());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray header = copy.read(20);
    EXPECT_EQ(int(header[18]), 1); // rollback journal
    EXPECT_EQ(int(header[19]), 1);
    m_main->mnuBEENDEN_Click();
    EXPECT_EQ(fileHash(projectDb()), before);
    EXPECT_EQ(filesIn(projectFolder), QStringList{QStringLiteral("TALUR.db")});
}

} // namespace talur::test
