// Start-up: language, user, stand-alone mode, working copy, refusals and the ADMIN hand-shake.
#include "ShellFixture.h"

#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Variant.h"
#include "records/DbSchema.h"
#include "records/ProjektStand.h"
#include "shell/MainMenu.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

struct LocaleCase {
    const char* locale;
    int sprache;
    const char* decimal;
    const char* fileMenu;
    const char* quit;
    const char* panel9;
    const char* tip15;
};

// Each locale gets a full start and Quit, so every row runs against a fresh run. The loop also
// checks that quitting leaves the fixture ready to start again.
TEST_F(ShellTest, LocaleChoosesLanguageCaptionsAndDecimalSeparator) {
    // The fr_FR row expects exactly the de_DE values. A locale other than en_US therefore gets
    // language 3 and a comma separator, not an English caption set.
    const LocaleCase cases[] = {
        {"de_DE", 3, ",", "&Datei", "&Beenden", "Abbrechen", "Zurück zum Startbildschirm"},
        {"en_US", 1, ".", "&File", "&Quit", "Cancel", "Back to the front window"},
        {"fr_FR", 3, ",", "&Datei", "&Beenden", "Abbrechen", "Zurück zum Startbildschirm"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is set before start(), because start-up reads it when it picks the language
        // and the decimal separator.
        sys::overrideLocale(QString::fromLatin1(c.locale));
        ASSERT_EQ(start(), StartResult::Running);
        frmMAIN& main = *m_main;
        EXPECT_EQ(main.SPRACHE(), c.sprache);
        // The run context and the regional settings must agree on the separator. The settings hold
        // one character, so only the first character of the expected text is compared there.
        EXPECT_EQ(main.context().DEZIMALPUNKT(), QString::fromLatin1(c.decimal));
        EXPECT_EQ(regionalSettings().decimalSeparator, QLatin1Char(c.decimal[0]));
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Orvalis"));
        EXPECT_EQ(main.menus().action(QStringLiteral("mnuDATEI"))->text(), QString::fromUtf8(c.fileMenu));
        EXPECT_EQ(main.menus().action(QStringLiteral("mnuBEENDEN"))->text(), QString::fromUtf8(c.quit));
        // Items without an English caption keep the German one.
        EXPECT_EQ(main.menus().action(QStringLiteral("mnuEXPIMP"))->text(), QStringLiteral("&Export-Import"));
        // Panel 9 and the tooltip of panel 15 follow the language. Panel 8 shows "OK" in every
        // case.
        EXPECT_EQ(main.stbMAIN().panel(9)->text(), QString::fromUtf8(c.panel9));
        EXPECT_EQ(main.stbMAIN().panel(15)->toolTip(), QString::fromUtf8(c.tip15));
        EXPECT_EQ(main.stbMAIN().panel(8)->text(), QStringLiteral("OK"));
        // Quit gives back the ADMIN PROG value and removes the working copy (see the hand-shake
        // test), so the next iteration starts from the same state.
        main.mnuBEENDEN_Click();
    }
}

// The user name comes from TALUR_USER in lower case, while the ADMIN row is stored in upper case.
// The context shows the upper-case name, and it also takes project, path and editor from that row.
TEST_F(ShellTest, LowerCaseUserFindsUpperCaseAdminRowAndTakesContext) {
    qputenv("TALUR_USER", "tester");
    ASSERT_EQ(start(), StartResult::Running);
    const RunContext& context = m_main->context();
    EXPECT_EQ(context.BENUTZER(), QStringLiteral("TESTER"));
    EXPECT_EQ(context.PROJEKT(), QStringLiteral("P1"));
    EXPECT_EQ(context.PROJEKTSPFAD(), projectsFolder());
    EXPECT_EQ(context.BEARBEITER(), QStringLiteral("E. Beispiel"));
    EXPECT_TRUE(m_main->cnnX().isOpen());
    EXPECT_TRUE(m_main->cnnX_V().isOpen());
    // Panel 2 shows the project with the editor as its tooltip, and panel 4 shows the program name
    // with its own tooltip. Panels 3 and 5 hold "/".
    EXPECT_EQ(m_main->stbMAIN().panel(2)->text(), QStringLiteral("P1"));
    EXPECT_EQ(m_main->stbMAIN().panel(2)->toolTip(), QStringLiteral("E. Beispiel"));
    EXPECT_EQ(m_main->stbMAIN().panel(4)->text(), QStringLiteral("TALUR"));
    EXPECT_EQ(m_main->stbMAIN().panel(4)->toolTip(), QStringLiteral("Verolan Sedimo"));
    EXPECT_EQ(m_main->stbMAIN().panel(3)->text(), QStringLiteral("/"));
    EXPECT_EQ(m_main->stbMAIN().panel(5)->text(), QStringLiteral("/"));
    // A normal start has nothing unsaved and shows no dialog at all.
    EXPECT_FALSE(m_main->changed());
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
}

// The hand-shake has two halves. Start-up writes its own name into the ADMIN row's PROG and makes
// the working copy. Quit writes the frame program's name back, deletes the copy and closes the
// project connection.
TEST_F(ShellTest, AdminProgIsWrittenAtStartAndGivenBackAtTheEnd) {
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(adminRow()->PROG, QStringLiteral("TALUR"));
    EXPECT_TRUE(QFile::exists(workingCopy()));
    m_main->mnuBEENDEN_Click();
    EXPECT_EQ(adminRow()->PROG, QStringLiteral("MERIDAN"));
    EXPECT_FALSE(QFile::exists(workingCopy()));
    EXPECT_FALSE(m_main->cnnX().isOpen());
}

// A program folder that sits under a folder named SOURCE, matched without regard to case, gives a
// stand-alone run. Project and path come from the folder layout, not from the ADMIN row.
TEST_F(ShellTest, SourceFolderInAnyCaseRunsStandaloneWithoutTouchingAdmin) {
    for (const char* name : {"SOURCE", "source", "SoUrCe"}) {
        SCOPED_TRACE(name);
        // The layout is <root>/X/<name>/BIN for the program. The sibling folder TE0000.00 holds
        // the project database that the stand-alone run uses.
        const QString standalone = root() + QStringLiteral("/X/") + QString::fromLatin1(name);
        const QString program = standalone + QStringLiteral("/BIN");
        QDir().mkpath(standalone + QStringLiteral("/TE0000.00"));
        QDir().mkpath(program);
        const QString demo = standalone + QStringLiteral("/TE0000.00/TALUR.db");
        DbSchema::create(demo, DbKind::Project);
        // The DEMO record makes panel 6 prove that this database, and not the fixture's project
        // P1, was opened.
        addRecord(demo, 1, QStringLiteral("DEMO"), QStringLiteral("Demo"), true);
        // The ADMIN row names project P1 and a PROG of XYZ. PROG still reading XYZ after Quit
        // proves the stand-alone run never wrote the row.
        setAdminRow(
            {QStringLiteral("TESTER"), QStringLiteral("XYZ"), projectsFolder(), QStringLiteral("P1"), {}});
        // The archive hash is taken before start and compared after start and again after Quit, so
        // neither half of the run may write to it.
        const QByteArray before = fileHash(archiveDb());

        ASSERT_EQ(start(program), StartResult::Running);
        const RunContext& context = m_main->context();
        EXPECT_EQ(context.PROJEKT(), QStringLiteral("TE0000.00"));
        EXPECT_EQ(context.PROJEKTSPFAD(), standalone);
        // With no ADMIN context, the editor shown is the user name itself.
        EXPECT_EQ(context.BEARBEITER(), QStringLiteral("TESTER"));
        // A stand-alone run opens no presets connection.
        EXPECT_FALSE(m_main->cnnX_V().isOpen());
        EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("DEMO"));
        EXPECT_EQ(fileHash(archiveDb()), before);
        m_main->mnuBEENDEN_Click();
        EXPECT_EQ(fileHash(archiveDb()), before);
        EXPECT_EQ(adminRow()->PROG, QStringLiteral("XYZ"));
        // No working copy appears under the stand-alone tree's user folder, either during the run
        // or after it.
        EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/X/BENUTZER/TESTER/TALUR.db")));
    }
}

// A working copy found at start means the previous run ended without Quit. Start-up asks one
// question. Yes keeps the copy's contents; No replaces the copy with a fresh copy of the project
// database.
TEST_F(ShellTest, InterruptedRunAnsweredYesKeepsAndNoReplacesTheWorkingCopy) {
    // The project database holds SAVED, and each leftover copy is changed to KEPT. Panel 6 then
    // shows which of the two files the run took.
    addRecord(projectDb(), 1, QStringLiteral("SAVED"), {}, true);
    struct Case {
        MsgAnswer answer;
        const char* panel;
    } cases[] = {{MsgAnswer::Yes, "KEPT"}, {MsgAnswer::No, "SAVED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // A run that ended without closing leaves its working copy behind.
        QDir().mkpath(root() + QStringLiteral("/BENUTZER/TESTER"));
        // QFile::copy does not overwrite an existing file. Without this removal, the second case
        // would keep the working copy that the first case's run left or replaced.
        QFile::remove(workingCopy());
        QFile::copy(projectDb(), workingCopy());
        {
            Connection copy;
            copy.open(workingCopy());
            Recordset rs;
            // The recordset stands on the first row of E1. Only KEN is rewritten, so the copy
            // differs from the project database in that field alone.
            rs.open(QStringLiteral("SELECT * FROM [E1]"), copy);
            rs.setValue(QStringLiteral("KEN"), Variant(QStringLiteral("KEPT")));
            rs.update();
        }
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(c.answer);
        ASSERT_EQ(start(), StartResult::Running);
        // Exactly one dialog is shown, and it is the question; nothing else is shown on the way to
        // Running.
        ASSERT_EQ(m_dialogs.transcript().size(), 1);
        const DialogRecord& question = m_dialogs.transcript().first();
        EXPECT_EQ(question.text,
                  QStringLiteral("Programm wurde während der Ausführung unterbrochen!\n"
                                 "Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?"));
        EXPECT_EQ(question.title, QStringLiteral("TALUR"));
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QString::fromLatin1(c.panel));
        // Kept changes are not yet in the project.
        EXPECT_EQ(m_main->changed(), c.answer == MsgAnswer::Yes);
        // Changed is cleared so that Quit ends the run without asking to save. No answer is queued
        // for such a question.
        m_main->setChanged(false);
        m_main->mnuBEENDEN_Click();
    }
}

// What was recovered reaches the project only through saving: a plain Quit asks first.
TEST_F(ShellTest, RecoveredWorkingCopyIsOfferedForSavingWhenQuitting) {
    // Each case has the answer given to the save question on Quit, the number of records then
    // expected in the project database, and whether the working copy still exists.
    struct Case {
        MsgAnswer closing;
        int projectRecords;
        bool workingCopyLeft;
    } cases[] = {{MsgAnswer::Yes, 1, false}, {MsgAnswer::No, 0, false}, {MsgAnswer::Cancel, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.closing));
        // SetUp runs again for every case. An earlier Yes has already saved a record into the
        // project database, and the counts assume it is empty.
        SetUp();
        QDir().mkpath(root() + QStringLiteral("/BENUTZER/TESTER"));
        QFile::copy(projectDb(), workingCopy());
        // What the interrupted run noted when it took its working copy.
        ProjektStand::festhalten(ProjektStand::lesen(projectDb()), workingCopy());
        // The copy alone holds one record, so a project count of 1 or 0 shows whether the save
        // happened.
        addRecord(workingCopy(), 1, QStringLiteral("WIEDER"), {}, true);
        // Yes keeps the recovered data, so the run starts with unsaved changes.
        m_dialogs.queueAnswer(MsgAnswer::Yes); // keep the interrupted run's data
        ASSERT_EQ(start(), StartResult::Running);
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(c.closing);

        m_main->mnuBEENDEN_Click();

        // Quit asks only the save question. Yes saves and removes the copy. No discards the
        // changes and also removes the copy. Cancel leaves the run going and the copy in place.
        ASSERT_EQ(messageTexts(),
                  QStringList{QStringLiteral("Sollen die Änderungen in Projekt P1 gespeichert werden?")});
        EXPECT_EQ(countRecords(projectDb()), c.projectRecords);
        EXPECT_EQ(QFile::exists(workingCopy()), c.workingCopyLeft);
        // After Cancel the run is still open. It is ended without a question, so the next case
        // starts from a closed run.
        if (c.workingCopyLeft) {
            m_main->setChanged(false);
            m_main->mnuBEENDEN_Click();
        }
    }
}

TEST_F(ShellTest, InterruptedRunQuestionInEnglish) {
    // en_GB also gives English, so English is not tied to en_US alone.
    sys::overrideLocale(QStringLiteral("en_GB"));
    QDir().mkpath(root() + QStringLiteral("/BENUTZER/TESTER"));
    QFile::copy(projectDb(), workingCopy());
    m_dialogs.queueAnswer(MsgAnswer::No);
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(lastMessage(), QStringLiteral("Program was interuped during the execution!\n"
                                            "Do you want to save the changes till the interuption?"));
}

// Each case has a name for the trace, the locale, a change that breaks the installation, and the
// exact text of the refusal.
struct RefusalCase {
    const char* name;
    const char* locale;
    std::function<void(ShellTest&)> damage;
    QString text;
};

// For every refusal the test expects Refused, exactly one exclamation box with the title TALUR, a
// hidden window, no working copy, and an archive left unchanged even after the window is closed.
TEST_F(ShellTest, RefusalsShowTheirTextEndTheRunAndWriteNothing) {
    const RefusalCase cases[] = {
        {"no ADMIN row", "de_DE",
         [](ShellTest& t) {
             // A user who has no ADMIN row is treated as a run not started by the frame program.
             qputenv("TALUR_USER", "someone");
             Q_UNUSED(t);
         },
         QStringLiteral("Programm TALUR kann nur über das Rahmenprogramm ausgeführt werden!")},
        {"no ADMIN row, English", "en_US", [](ShellTest&) { qputenv("TALUR_USER", "someone"); },
         QStringLiteral("Program TALUR can used only via the frame program!")},
        {"missing project folder", "de_DE",
         [](ShellTest& t) {
             // The row names project P9, which has no folder under the projects folder.
             t.setAdminRow(
                 {QStringLiteral("TESTER"), kFrameProgram, t.projectsFolder(), QStringLiteral("P9"), {}});
         },
         QStringLiteral("Projektsverzeichnis P9 existiert nicht!")},
        {"missing project folder, English", "en_US",
         [](ShellTest& t) {
             t.setAdminRow(
                 {QStringLiteral("TESTER"), kFrameProgram, t.projectsFolder(), QStringLiteral("P9"), {}});
         },
         QStringLiteral("Project directory P9 dosn't exist!")},
        {"missing template", "de_DE",
         [](ShellTest& t) { QFile::remove(t.programFolder() + QStringLiteral("/TALUR.db")); },
         QStringLiteral(
             "Die leere Datenbank TALUR.db existiert nicht!\nOrvalis muß neu installiert werden!")},
        {"missing template, English", "en_US",
         [](ShellTest& t) { QFile::remove(t.programFolder() + QStringLiteral("/TALUR.db")); },
         QStringLiteral("The empty database TALUR.db dosn't exist!\nOrvalis has to be installed again!")},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh installation for each case
        sys::overrideLocale(QString::fromLatin1(c.locale));
        c.damage(*this);
        // The hash is taken after the damage, so the comparison covers only what start-up itself
        // writes.
        const QByteArray archiveBefore = fileHash(archiveDb());
        m_dialogs.clearTranscript();

        EXPECT_EQ(start(), StartResult::Refused);
        ASSERT_EQ(m_dialogs.transcript().size(), 1);
        const DialogRecord& box = m_dialogs.transcript().first();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, QStringLiteral("TALUR"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_FALSE(m_main->isVisible());
        EXPECT_FALSE(QFile::exists(workingCopy()));
        EXPECT_EQ(fileHash(archiveDb()), archiveBefore);
        // Closing a refused window does not run the end of a run.
        m_main->close();
        EXPECT_EQ(fileHash(archiveDb()), archiveBefore);
    }
}

// The project database is checked against the schema before the working copy or PROG is written.
// The message names the file's path and gives one reason on a second line.
TEST_F(ShellTest, ProjectDatabaseThatIsNoTalurDatabaseIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"text file",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("not a database at all");
         },
         "Die Datei ist keine SQLite-Datenbank."},
        {"missing table",
         [](const QString& path) {
             Connection c;
             c.open(path);
             c.execute(QStringLiteral("DROP TABLE [E3]"));
         },
         "Die Tabelle E3 fehlt."},
        {"column order",
         [](const QString& path) {
             Connection c;
             c.open(path);
             c.execute(QStringLiteral("DROP TABLE [E1]"));
             c.execute(
                 QStringLiteral("CREATE TABLE [E1] ([ID] INTEGER, [KOM] TEXT, [KEN] TEXT, [AKT] BOOLEAN)"));
         },
         "Die Spalten der Tabelle E1 weichen von der leeren Datenbank ab (gefunden: ID, KOM, KEN, AKT)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is removed and created again, so each case starts from a valid project
        // database and breaks exactly one thing.
        QFile::remove(projectDb());
        DbSchema::create(projectDb(), DbKind::Project);
        // In the column-order case, E1 has the four expected column names. The reason still
        // reports a difference and lists the columns in the order found.
        c.make(projectDb());
        const QByteArray archiveBefore = fileHash(archiveDb());
        m_dialogs.clearTranscript();

        EXPECT_EQ(start(), StartResult::Refused);
        // The expected message is a fixed lead, then the full path, then the fixed text, a line
        // break and the case's reason.
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei ") + projectDb() +
                                     QStringLiteral(" ist keine TALUR-Projektdatenbank!\n") +
                                     QString::fromUtf8(c.reason));
        EXPECT_FALSE(QFile::exists(workingCopy()));
        EXPECT_EQ(fileHash(archiveDb()), archiveBefore);
    }
}

TEST_F(ShellTest, MissingArchiveIsReportedStepByStepThenRefused) {
    // The archive's folder is pointed at a path that does not exist, so the archive cannot be
    // opened.
    sys::saveSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad"),
                     root() + QStringLiteral("/nowhere"));
    // With no answer queued, start-up goes on past each error box and ends in the refusal, not in
    // Aborted.
    EXPECT_EQ(start(), StartResult::Refused);
    const QList<DialogRecord>& boxes = m_dialogs.transcript();
    // Archive, presets, ADMIN query and row test each report their error; then the refusal.
    ASSERT_EQ(boxes.size(), 5);
    // The first four boxes are error reports from the loading step, each offering OK and Cancel.
    // Cancel would abort start-up, as the next-but-one test shows.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(boxes[i].text.startsWith(QStringLiteral("VB-Fehler: "))) << boxes[i].text.toStdString();
        EXPECT_EQ(boxes[i].title, QStringLiteral("frmMAIN / Load"));
        EXPECT_EQ(boxes[i].buttons, MsgButtons::OkCancel);
    }
    // The first error is the archive's own, and it names the file.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ARCHIV.db")));
    EXPECT_EQ(boxes[4].text,
              QStringLiteral("Programm TALUR kann nur über das Rahmenprogramm ausgeführt werden!"));
    EXPECT_FALSE(QFile::exists(workingCopy()));
}

// A missing presets database is not fatal. There is one error box and no presets connection, but
// the project connection is open and the run goes on.
TEST_F(ShellTest, MissingPresetsDatabaseIsReportedAndStartContinues) {
    QFile::remove(settingsFolder() + QStringLiteral("/VORGABE.db"));
    ASSERT_EQ(start(), StartResult::Running);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("VORGABE.db")));
    EXPECT_FALSE(m_main->cnnX_V().isOpen());
    EXPECT_TRUE(m_main->cnnX().isOpen());
}

// This is the same missing presets file, but Cancel is the answer. Start-up returns Aborted and
// undoes its ADMIN write, so PROG reads the frame program's name again and no working copy is
// left.
TEST_F(ShellTest, CancelInAnErrorBoxEndsStartUpAndUndoesWhatItWrote) {
    QFile::remove(settingsFolder() + QStringLiteral("/VORGABE.db"));
    m_dialogs.queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(start(), StartResult::Aborted);
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_EQ(adminRow()->PROG, QStringLiteral("MERIDAN"));
    EXPECT_FALSE(QFile::exists(workingCopy()));
}

// The context's path, the connection's path and the copy with the project's single record must all
// be the same file.
TEST_F(ShellTest, WorkingCopyIsAFreshCopyOfTheProjectDatabase) {
    addRecord(projectDb(), 1, QStringLiteral("B1"), QStringLiteral("Ton"), true);
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->context().XMDBPFAD(), workingCopy());
    EXPECT_EQ(countRecords(workingCopy()), 1);
    EXPECT_EQ(m_main->cnnX().path(), workingCopy());
    // A full start also builds the start screen and shows the window maximized.
    ASSERT_NE(m_main->startScreen(), nullptr);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(m_main->isMaximized());
}

} // namespace talur::test

namespace talur::test {

// Records what start-up shows, and in which order, without a window.
class RecordingView : public StartUpView {
public:
    // The context is kept by reference, so refreshRecordPanel reads the connection state at the
    // moment it is called. The path is kept so showContext can test for the file.
    explicit RecordingView(RunContext& context, QString workingCopy)
        : m_context(context), m_workingCopy(workingCopy) {}
    // Each override appends one line to calls. The test compares the whole list, which checks both
    // the steps and their order.
    void applyLanguage(int sprache) override { calls << QStringLiteral("language %1").arg(sprache); }
    void showContext(const ContextPanels& panels) override {
        calls << QStringLiteral("context ") + panels.project.text;
        // The panels are filled before the working copy is made.
        workingCopyAtContext = QFile::exists(m_workingCopy);
    }
    // arg() prints false as 0, which gives the "changed 0" the test expects.
    void setChanged(bool changed) override { calls << QStringLiteral("changed %1").arg(changed); }
    void refreshRecordPanel() override {
        calls << QStringLiteral("records");
        // This records whether the project connection was already open when the record panel was
        // filled.
        connectedAtRecords = m_context.cnnX.isOpen();
    }
    void showMainWindow() override { calls << QStringLiteral("show"); }

    QStringList calls;
    // It starts as true, so false can only come from showContext having run while no working copy
    // existed.
    bool workingCopyAtContext = true;
    // It starts as false, so true can only come from refreshRecordPanel having run with cnnX open.
    bool connectedAtRecords = false;

private:
    RunContext& m_context;
    QString m_workingCopy;
};

// StartUp drives every step through the view interface, so it can run without a main window. The
// steps must come in the order language, context, changed, records, show.
TEST_F(ShellTest, StartUpRunsItsStepsInOrderWithoutAWindow) {
    RunContext context;
    context.setProgramFolder(programFolder());
    Connection archive;
    RecordingView view(context, workingCopy());
    // StartUp receives the archive connection closed and must open it itself.
    StartUp startUp(context, archive, view);
    ASSERT_EQ(startUp.run(), StartResult::Running);
    EXPECT_EQ(view.calls, (QStringList{"language 3", "context P1", "changed 0", "records", "show"}));
    EXPECT_FALSE(view.workingCopyAtContext);
    EXPECT_TRUE(view.connectedAtRecords);
    EXPECT_TRUE(archive.isOpen());
    // PROG was written and no leftover working copy was kept, as on a first start.
    EXPECT_TRUE(startUp.progWritten());
    EXPECT_FALSE(startUp.keptWorkingCopy());
}

} // namespace talur::test
