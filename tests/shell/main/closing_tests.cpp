// Closing: the closing question, saving, the frame program, and the working copy after a failed save.
#include "ShellFixture.h"

#include "platform/core/RunError.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"
#include "shell/StatusPanels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace talur::test {

namespace {

enum class How { CloseBox, Quit, Done, SessionEnd };

// Each way of closing maps to exactly one call. CloseBox goes through the window's close(), so the
// close event runs. Quit and Done go through their menu handlers. SessionEnd goes through
// sessionEnds(). The table below expects the frame program to be started only for CloseBox and
// Done.
void closeBy(frmMAIN& main, How how) {
    switch (how) {
    case How::CloseBox:
        main.close();
        break;
    case How::Quit:
        main.mnuBEENDEN_Click();
        break;
    case How::Done:
        main.mnuSCHLIESSEN_Click();
        break;
    case How::SessionEnd:
        main.sessionEnds();
        break;
    }
}

// A change in the working copy, as the record commands make it.
void changeWorkingCopy(frmMAIN& main) {
    // The recordset works on cnnX, the connection to the working copy (see the path check in the
    // save test), so the new E1 row lands there and not in the project database.
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1]"), main.cnnX());
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), Variant(int32_t(1)));
    rs.setValue(QStringLiteral("KEN"), Variant(QStringLiteral("NEU")));
    rs.setValue(QStringLiteral("AKT"), Variant(true));
    rs.update();
    // Adding the row does not set the flag by itself. Only the flag makes closing ask the
    // question.
    main.setChanged(true);
}

} // namespace

// One closing scenario and what must follow from it. saved means the project database holds the
// one record. launched means MERIDAN was started. closed means the window is hidden and
// programEnded fired exactly once.
struct ClosingCase {
    const char* name;
    How how;
    bool changed;
    // When no answer is expected, none is queued, and the transcript must stay empty.
    std::optional<MsgAnswer> answer; // nullopt: no question expected
    bool frameProgramPresent;
    bool saved;
    bool launched;
    bool closed;
    // The default is false, so only the session-end-with-changes row sets it. For every other
    // closed case, the working copy must be gone afterwards.
    bool workingCopyKept = false;
};

TEST_F(ShellTest, ClosingAsksSavesAndReturnsToTheFrameProgramAsTheWayOfClosingSays) {
    // Example row "close box, changed, cancel": the question is asked and answered Cancel, nothing
    // is saved, MERIDAN is not started and the window stays open.
    const ClosingCase cases[] = {
        {"close box, unchanged", How::CloseBox, false, {}, true, false, true, true},
        {"close box, unchanged, no frame program", How::CloseBox, false, {}, false, false, false, true},
        {"quit, unchanged", How::Quit, false, {}, true, false, false, true},
        {"done, unchanged", How::Done, false, {}, true, false, true, true},
        {"close box, changed, yes", How::CloseBox, true, MsgAnswer::Yes, true, true, true, true},
        {"quit, changed, yes", How::Quit, true, MsgAnswer::Yes, true, true, false, true},
        {"done, changed, no", How::Done, true, MsgAnswer::No, true, false, true, true},
        {"quit, changed, no", How::Quit, true, MsgAnswer::No, true, false, false, true},
        {"close box, changed, cancel", How::CloseBox, true, MsgAnswer::Cancel, true, false, false, false},
        {"done, changed, cancel", How::Done, true, MsgAnswer::Cancel, true, false, false, false},
        {"session ends, unchanged", How::SessionEnd, false, {}, true, false, false, true},
        // Nobody to ask: the changes stay in the working copy for the next start.
        {"session ends, changed", How::SessionEnd, true, {}, true, false, false, true, true},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called by hand so each case gets a fresh fixture. TEST_F runs it only once for
        // the whole loop.
        SetUp();
        // Removing MERIDAN first makes the "no frame program" case really lack it.
        // createFrameProgram puts it back for all other cases.
        QFile::remove(root() + QStringLiteral("/MERIDAN"));
        if (c.frameProgramPresent)
            createFrameProgram();
        // Cleared so that only launches made by this case's closing are compared.
        m_launched.clear();
        ASSERT_EQ(start(), StartResult::Running);
        int ended = 0;
        // Counts programEnded emissions, so a close that is cancelled can be told apart from one
        // that ends the program.
        QObject::connect(m_main.get(), &frmMAIN::programEnded, [&ended](int) { ++ended; });
        if (c.changed)
            changeWorkingCopy(*m_main);
        // Start-up may have shown dialogs. Clearing here leaves only those raised by closing.
        m_dialogs.clearTranscript();
        if (c.answer)
            m_dialogs.queueAnswer(*c.answer);

        closeBy(*m_main, c.how);

        if (c.answer) {
            // Exactly one dialog: the save question, with no second box.
            ASSERT_EQ(m_dialogs.transcript().size(), 1);
            const DialogRecord& question = m_dialogs.transcript().first();
            EXPECT_EQ(question.text,
                      QStringLiteral("Sollen die Änderungen in Projekt P1 gespeichert werden?"));
            EXPECT_EQ(question.title, QStringLiteral("Beenden"));
            EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(question.icon, MsgIcon::Question);
        } else {
            EXPECT_TRUE(m_dialogs.transcript().isEmpty());
        }
        // One record only when Yes copied the working copy over the project. No and Cancel leave
        // the project empty.
        EXPECT_EQ(countRecords(projectDb()), c.saved ? 1 : 0);
        // The frame program is started with its full path in the project root.
        EXPECT_EQ(m_launched, c.launched ? QStringList{root() + QStringLiteral("/MERIDAN")} : QStringList{});
        EXPECT_EQ(m_main->isVisible(), !c.closed);
        EXPECT_EQ(ended, c.closed ? 1 : 0);
        // The working copy must exist while the program is still open. After closing, it may exist
        // only when the case keeps it for the next start.
        EXPECT_EQ(QFile::exists(workingCopy()), !c.closed || c.workingCopyKept);
        if (!c.closed) {
            // Cancel keeps everything as it was.
            EXPECT_TRUE(m_main->changed());
            EXPECT_TRUE(m_main->cnnX().isOpen());
            EXPECT_EQ(adminRow()->PROG, QStringLiteral("TALUR"));
            // The flag is cleared so the closing quit asks nothing, because no answer is queued.
            // Quit never starts the frame program, so the next case begins clean.
            m_main->setChanged(false);
            m_main->mnuBEENDEN_Click();
        }
    }
}

// Under en_US the question comes in English, and its title is the Quit caption in place of
// "Beenden".
TEST_F(ShellTest, ClosingQuestionInEnglishIsTitledWithTheQuitCaption) {
    sys::overrideLocale(QStringLiteral("en_US"));
    ASSERT_EQ(start(), StartResult::Running);
    changeWorkingCopy(*m_main);
    m_dialogs.queueAnswer(MsgAnswer::No);
    m_main->mnuBEENDEN_Click();
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    EXPECT_EQ(m_dialogs.transcript()[0].text, QStringLiteral("Do you want to save changes to project P1?"));
    EXPECT_EQ(m_dialogs.transcript()[0].title, QStringLiteral("Quit"));
}

TEST_F(ShellTest, SaveCopiesTheWorkingCopyOverTheProjectAndClearsTheChangedFlag) {
    ASSERT_EQ(start(), StartResult::Running);
    changeWorkingCopy(*m_main);
    // Called directly, so no question is asked and the changed flag is cleared by saving alone.
    m_main->saveWorkingCopy();
    EXPECT_FALSE(m_main->changed());
    EXPECT_EQ(countRecords(projectDb()), 1);
    // The connection keeps working on the working copy after the copy.
    EXPECT_EQ(m_main->cnnX().path(), workingCopy());
}

TEST_F(ShellTest, FailedSaveOnClosingKeepsTheWorkingCopyForTheNextStart) {
    ASSERT_EQ(start(), StartResult::Running);
    changeWorkingCopy(*m_main);
    // The project folder disappears while the program runs (a network drive that went away).
    const QString folder = projectsFolder() + QStringLiteral("/P1");
    // Removing the whole P1 folder makes copying the working copy over the project fail.
    QDir(folder).removeRecursively();
    m_dialogs.queueAnswer(MsgAnswer::Yes); // save the changes
    m_dialogs.queueAnswer(MsgAnswer::Ok);  // end all the same

    m_main->mnuBEENDEN_Click();

    // Two dialogs: the save question, then the failure box.
    ASSERT_EQ(m_dialogs.transcript().size(), 2);
    const DialogRecord& box = m_dialogs.transcript()[1];
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("Die Änderungen in Projekt P1 konnten nicht gespeichert werden.\n")));
    EXPECT_TRUE(box.text.contains(
        QStringLiteral("Die Arbeitskopie ") + workingCopy() +
        QStringLiteral(" bleibt erhalten; beim nächsten Start wird angeboten, sie zu übernehmen.")));
    // OkCancel lets the user either end anyway (OK) or go back to the program (Cancel). This case
    // answers OK.
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_TRUE(QFile::exists(workingCopy()));
    // Closing still writes MERIDAN into the admin row even though the save failed. While running,
    // the row holds TALUR.
    EXPECT_EQ(adminRow()->PROG, QStringLiteral("MERIDAN"));

    // The folder is back: the next start offers the kept changes.
    QDir().mkpath(folder);
    // An empty project database is recreated, so the start finds the kept working copy next to it.
    // The queued Yes takes the copy over.
    DbSchema::create(projectDb(), DbKind::Project);
    m_dialogs.clearTranscript();
    m_dialogs.queueAnswer(MsgAnswer::Yes);
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_TRUE(messageTexts().first().startsWith(
        QStringLiteral("Programm wurde während der Ausführung unterbrochen!")));
    // Panel 6 shows "NEU", the identifier written by changeWorkingCopy. This shows that the kept
    // changes were taken over.
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("NEU"));
}

TEST_F(ShellTest, FailedSaveOnClosingReportedInEnglishOrAnsweredWithCancel) {
    // start and end are the expected beginning and end of the failure box. The project or
    // working-copy path lies between them. workingCopyLeft defaults to true, and only the
    // vanished-copy case sets it false.
    struct Case {
        const char* name;
        const char* locale;
        std::function<bool()> save;
        MsgAnswer answer;
        const char* start;
        bool closed;
        const char* end;
        bool workingCopyLeft = true;
    } cases[] = {
        {"save reports its own failure", "en_US", [] { return false; }, MsgAnswer::Ok,
         "The changes to project P1 could not be saved.\nThe working copy ", true,
         " is kept; the next start offers to take it over.\nOK ends the program, Cancel returns to it."},
        {"save throws, cancel", "de_DE",
         []() -> bool { throw RunError(70, QStringLiteral("Zugriff verweigert")); }, MsgAnswer::Cancel,
         "Die Änderungen in Projekt P1 konnten nicht gespeichert werden.\nDie Projektdatenbank ", false,
         " bleibt erhalten; beim nächsten Start wird angeboten, sie zu übernehmen.\n"
         "OK beendet das Programm, Abbrechen kehrt zum Programm zurück."},
        {"save fails and the working copy has gone", "de_DE",
         [this] {
             // Deleting the working copy inside the save command makes the box say the changes
             // cannot be recovered, in place of offering them at the next start.
             QFile::remove(workingCopy());
             return false;
         },
         MsgAnswer::Ok, "Die Änderungen in Projekt P1 konnten nicht gespeichert werden.\nDie Arbeitskopie ",
         true,
         " ist nicht mehr vorhanden; die Änderungen können nicht wiederhergestellt werden.\n"
         "OK beendet das Programm, Abbrechen kehrt zum Programm zurück.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The locale is set per case because SetUp alone is not relied on to reset it.
        sys::overrideLocale(QString::fromLatin1(c.locale));
        ASSERT_EQ(start(), StartResult::Running);
        changeWorkingCopy(*m_main);
        // The real save is replaced. A false return and a thrown RunError both lead to the failure
        // box. The thrown case names the project database in its text.
        m_main->setSaveCommand(c.save);
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(MsgAnswer::Yes);
        m_dialogs.queueAnswer(c.answer);
        // Closes through the close box, which asks the question first.
        m_main->close();
        ASSERT_EQ(m_dialogs.transcript().size(), 2);
        EXPECT_TRUE(m_dialogs.transcript()[1].text.startsWith(QString::fromUtf8(c.start)))
            << m_dialogs.transcript()[1].text.toStdString();
        EXPECT_TRUE(m_dialogs.transcript()[1].text.endsWith(QString::fromUtf8(c.end)))
            << m_dialogs.transcript()[1].text.toStdString();
        EXPECT_EQ(m_main->isVisible(), !c.closed);
        EXPECT_EQ(QFile::exists(workingCopy()), c.workingCopyLeft);
        // The replaced save never writes the project, so it stays empty in every case.
        EXPECT_EQ(countRecords(projectDb()), 0);
        // Cancel in the failure box returns to the program: the window is open, the changes are
        // still marked, and MERIDAN was not started. The flag is then cleared so the final quit
        // asks nothing.
        if (!c.closed) {
            EXPECT_TRUE(m_main->changed());
            EXPECT_TRUE(m_launched.isEmpty());
            m_main->setChanged(false);
            m_main->mnuBEENDEN_Click();
        }
    }
}

// A project the user may only read can be worked on: the working copy is the user's own file.
TEST_F(ShellTest, ReadOnlyProjectGivesTheUserAWritableWorkingCopy) {
    // Read-only for its owner and group (0440): a mode no new file gets, whatever the user's rights.
    ASSERT_TRUE(QFile::setPermissions(projectDb(), QFile::ReadOwner | QFile::ReadGroup));
    // Start-up must still succeed when the project file itself cannot be written.
    ASSERT_EQ(start(), StartResult::Running);
    // The owner can read and write the working copy, whatever the project's 0440 mode.
    EXPECT_EQ(QFile::permissions(workingCopy()) & (QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFile::permissions(workingCopy()) & QFile::ExeOwner);
#ifdef Q_OS_UNIX
    // umask has no read-only form. Setting it to 0 returns the current mask, and the next line
    // puts that mask back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(workingCopy()).constData(), &st), 0);
    // Example: with umask 022, a new file gets 0644. So this passes only if the copy was created
    // fresh rather than taking the project's mode.
    EXPECT_EQ(int(st.st_mode & 0777), int(0666 & ~mask)); // the mode of a new file, not the project's
#endif
    changeWorkingCopy(*m_main);
    // The record lands in the working copy even though the project is read-only.
    EXPECT_EQ(countRecords(workingCopy()), 1);
    // No, so closing never tries to write the read-only project.
    m_dialogs.queueAnswer(MsgAnswer::No);
    m_main->mnuBEENDEN_Click();
}

// Saving into a project that cannot be written says why in the user's language and keeps the working copy
// for the next start; the project stays as it was.
TEST_F(ShellTest, SaveToAProjectThatCannotBeWrittenSaysSoAndKeepsTheWorkingCopy) {
    // block runs after start-up to make the project unwritable. reason is the expected text right
    // after the database path, up to the error number. bypassedByRoot marks a case that permission
    // bits cannot block.
    struct Case {
        const char* name;
        const char* locale;
        std::function<void(ShellTest&)> block; // after start-up
        const char* reason;
        bool bypassedByRoot;
    } cases[] = {
        {"a folder in place of the project database", "en_US",
         [](ShellTest& t) {
             // The database file is replaced by a non-empty folder of the same name, so nothing
             // can be written under that path.
             QFile::remove(t.projectDb());
             QDir().mkpath(t.projectDb() + QStringLiteral("/inhalt"));
         },
         " is write-protected, or no file may be created in its folder.\n(70: ", false},
        {"write-protected project database", "de_DE",
         [](ShellTest& t) {
             // Every write bit is removed from the database file.
             QFile::setPermissions(t.projectDb(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         " ist schreibgeschützt, oder in ihrem Ordner darf keine Datei angelegt werden.\n(70: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder case leaves a directory where the database should be. It is removed before
        // SetUp rebuilds the project.
        QDir(projectsFolder()).removeRecursively(); // what the case before left in the project's place
        SetUp();
        sys::overrideLocale(QString::fromLatin1(c.locale));
        ASSERT_EQ(start(), StartResult::Running);
        changeWorkingCopy(*m_main);
        c.block(*this);
#ifdef Q_OS_UNIX
        // When the process can still write the file (for example as root), the write protection
        // proves nothing, so the case is skipped.
        if (c.bypassedByRoot && ::access(QFile::encodeName(projectDb()).constData(), W_OK) == 0)
            GTEST_SKIP() << "running with rights that write any file: the write protection is no obstacle";
#endif
        // The bytes of the project before closing. They are empty when the path cannot be opened
        // as a file, as in the folder case.
        const QByteArray projectBefore = [&] {
            QFile file(projectDb());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(MsgAnswer::Yes); // save
        m_dialogs.queueAnswer(MsgAnswer::Ok);  // end all the same

        m_main->mnuBEENDEN_Click();

        ASSERT_EQ(m_dialogs.transcript().size(), 2);
        const QString text = m_dialogs.transcript()[1].text;
        // The language is chosen by the first letter of the locale: "en_US" gives English, "de_DE"
        // German.
        const bool en = c.locale[0] == 'e';
        EXPECT_TRUE(text.startsWith(
            (en ? QStringLiteral("The changes to project P1 could not be saved.\nThe project database ")
                : QStringLiteral("Die Änderungen in Projekt P1 konnten nicht gespeichert werden.\n"
                                 "Die Projektdatenbank ")) +
            projectDb() + QString::fromUtf8(c.reason)))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(en ? QStringLiteral(" is kept; the next start offers to take it over.")
                             : QStringLiteral(" bleibt erhalten; beim nächsten Start wird angeboten")))
            << text.toStdString();
        // The failed save keeps the working copy, with its record.
        EXPECT_TRUE(QFile::exists(workingCopy()));
        EXPECT_EQ(countRecords(workingCopy()), 1);
        QFile project(projectDb());
        // The project must be byte-for-byte as before, so a failed save leaves no partial write.
        EXPECT_EQ(project.open(QIODevice::ReadOnly) ? project.readAll() : QByteArray(), projectBefore);
        // Only TALUR.db may remain in P1, and nothing at all when a folder took its place. Hidden
        // files are listed too, so any file left behind by the failed save would show up.
        EXPECT_EQ(QDir(projectsFolder() + QStringLiteral("/P1")).entryList(QDir::Files | QDir::Hidden),
                  QFile::exists(projectDb()) && !QFileInfo(projectDb()).isDir() ? QStringList{"TALUR.db"}
                                                                                : QStringList{});
    }
}

} // namespace talur::test
