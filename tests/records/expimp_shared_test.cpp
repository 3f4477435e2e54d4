// Export and import between projects that others use at the same time: a journal left by a killed
// writer, a target another program or another TALUR holds, identifiers in another letter case, and the
// working copy reached under another name.
#include "records/ExpImp.h"
#include "records/ProjektJournal.h"
#include "records/ProjektSperre.h"
#include "records/daten_support.h"
#include "support/KilledWrite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <unistd.h>

namespace talur::test {

namespace {

// Returns an empty array when the file cannot be opened, so comparing bytes never throws.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record spans two tables: an E1 row with AKT 0 and an E2 row under the same ID; sqlLiteral
// quotes the texts into the statement.
void addRecord(Connection& c, int32_t id, const QString& ken, const QString& kom) {
    c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (%1,%2,%3,0)")
                  .arg(id)
                  .arg(sqlLiteral(ken), sqlLiteral(kom)));
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1],[N]) VALUES (%1,1.5,7)").arg(id));
}

QStringList texts(const std::vector<ExpImp::Eintrag>& entries) {
    QStringList list;
    for (const ExpImp::Eintrag& e : entries)
        list << e.text;
    return list;
}

// Creates three databases: the project database, the working copy at XMDBPFAD, and P2's; cnnX
// stays open on the working copy, which holds record NEU with ID 1, in German with a comma
// decimal.
class ExpImpShared : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TALUR_USER", "tester");
        for (const char* dir : {"PROG", "projects/P1", "projects/P2"})
            QDir().mkpath(folder.file(QLatin1String(dir)));
        context.setProgramFolder(folder.file(QStringLiteral("PROG")));
        context.setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"),
                           QStringLiteral("E. B."));
        context.setLanguage(3, QStringLiteral(","));
        createDatabase(context.projectDatabasePath(), QStringLiteral("project"));
        createDatabase(context.XMDBPFAD(), QStringLiteral("project"));
        createDatabase(otherDb(), QStringLiteral("project"));
        context.cnnX.open(context.XMDBPFAD());
        addRecord(context.cnnX, 1, QStringLiteral("NEU"), QStringLiteral("exportiert"));
    }
    void TearDown() override {
        context.cnnX.close();
        qunsetenv("TALUR_USER");
    }

    QString otherFolder() const { return folder.file(QStringLiteral("projects/P2")); }
    QString otherDb() const { return otherFolder() + QStringLiteral("/TALUR.db"); }
    // Opens P2 by path on each call, so it sees only committed rows.
    QStringList otherRows() {
        return rowsOf(otherDb(), QStringLiteral("SELECT [ID],[KEN],[KOM] FROM [E1] ORDER BY [ID]"));
    }
    QStringList messages() const {
        QStringList list;
        for (const DialogRecord& r : dialogs.transcript())
            list << r.text;
        return list;
    }
    // Gives the body a connection to P2 of its own, separate from the one ExpImp opens.
    void withOther(const std::function<void(Connection&)>& body) {
        Connection c;
        c.open(otherDb());
        body(c);
    }

    TempFolder folder;
    RunContext context;
    ScopedScriptedDialogs dialogs;
};

// A copy of P2 serves as the writer; leaveKilledWrite leaves a journal beside P2 as a killed write
// would, and opening P2 must roll it back silently.
TEST_F(ExpImpShared, AJournalLeftByAKilledExportIsRolledBackWhenTheProjectIsOpened) {
    withOther([](Connection& c) {
        addRecord(c, 1, QStringLiteral("X"), QStringLiteral("alt"));
        addRecord(c, 2, QStringLiteral("Y"), QStringLiteral("alt"));
    });
    const QStringList before = otherRows();
    const QString scratch = folder.file(QStringLiteral("schreiber.db"));
    ASSERT_TRUE(QFile::copy(otherDb(), scratch));
    leaveKilledWrite(scratch, otherDb());
    ASSERT_TRUE(QFile::exists(otherDb() + QStringLiteral("-journal")));

    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());

    EXPECT_EQ(messages(), QStringList{});
    ASSERT_TRUE(expImp.externalOpen());
    EXPECT_EQ(texts(expImp.externalEntries()),
              (QStringList{QStringLiteral("X (alt)"), QStringLiteral("Y (alt)")}));
    // The journal is gone while rows and E2 count match the state before the killed write, so its
    // changes were undone, not kept.
    EXPECT_FALSE(QFile::exists(otherDb() + QStringLiteral("-journal")));
    EXPECT_EQ(otherRows(), before);
    EXPECT_EQ(rowsOf(otherDb(), QStringLiteral("SELECT count(*) FROM [E2]")),
              QStringList{QStringLiteral("2")});
    // The lock taken for the roll-back is given up again.
    EXPECT_FALSE(QFile::exists(ProjektSperre::lockPath(otherDb())));

    // After the roll-back the export works: NEU arrives as ID 3, following X and Y with IDs 1 and
    // 2.
    expImp.exportRows({0});
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(otherRows(), before + QStringList{QStringLiteral("3|NEU|exportiert")});
    expImp.close();
}

// Another program holds the target: after the short wait one box says so in the user's language, and
// the target keeps its rows. Once it is free, the export goes through.
TEST_F(ExpImpShared, ATargetAnotherProgramHoldsGivesOneBoxAndNothingIsExported) {
    // Each row holds P2 with another connection, once as a write transaction and once as an
    // exclusive lock; the English case also pins the text.
    withOther([](Connection& c) { addRecord(c, 1, QStringLiteral("X"), QStringLiteral("alt")); });
    struct Case {
        const char* name;
        const char* begin;
        int sprache;
        QString text;
    };
    const Case cases[] = {
        {"write transaction, German", "BEGIN IMMEDIATE", 3,
         QStringLiteral("Das Projekt P2 wird gerade von einem anderen Programm benutzt (die Datenbank ist "
                        "gesperrt).\nEs wurde nichts exportiert; bitte später erneut versuchen.")},
        {"write transaction, English", "BEGIN IMMEDIATE", 1,
         QStringLiteral("Project P2 is in use by another program (the database is locked).\nNothing has been "
                        "exported; please try again later.")},
        {"exclusive lock, German", "BEGIN EXCLUSIVE", 3, ExpImp::textBusy(QStringLiteral("P2"), true, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.setLanguage(c.sprache, QStringLiteral(","));
        dialogs.clearTranscript();
        const QStringList before = otherRows();
        ExpImp expImp(context);
        // The short waits keep the refused export from blocking; the elapsed bound below checks
        // they are used instead of the connection's own timeout.
        expImp.setWaits(100, 300);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(otherFolder());
        ASSERT_TRUE(expImp.externalOpen());
        // The holder's UPDATE stays uncommitted and is rolled back below, so P2's rows must equal
        // the earlier rows whatever the export did.
        Connection holder;
        holder.open(otherDb());
        holder.execute(QString::fromLatin1(c.begin));
        holder.execute(QStringLiteral("UPDATE [E1] SET [KOM]='fremd'"));

        QElapsedTimer clock;
        clock.start();
        expImp.exportRows({0});
        // The wait set, not the 30 s of a connection.
        EXPECT_LT(clock.elapsed(), 10000);

        // Exactly one box, with the joined texts printed if there are more, so a refusal must not
        // also raise a second message.
        ASSERT_EQ(dialogs.transcript().size(), 1) << messages().join(u'|').toStdString();
        const DialogRecord box = dialogs.transcript().front();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, QStringLiteral("Export/Import"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        holder.execute(QStringLiteral("ROLLBACK"));
        holder.close();
        EXPECT_EQ(otherRows(), before);
        // The export's own lock file is removed after the refusal.
        EXPECT_FALSE(QFile::exists(ProjektSperre::lockPath(otherDb())));

        dialogs.clearTranscript();
        // With the holder gone the same ExpImp exports NEU, which arrives as ID 2 after X's ID 1.
        expImp.exportRows({0});
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(otherRows(), before + QStringList{QStringLiteral("2|NEU|exportiert")});
        // Removing ID 2 restores P2 for the next row, which takes its own before list.
        withOther([](Connection& o) { o.execute(QStringLiteral("DELETE FROM [E1] WHERE [ID]=2")); });
        expImp.close();
    }
}

// Here the target is held through ProjektSperre rather than the database, and the box must name
// that holder.
TEST_F(ExpImpShared, ATargetAnotherTalurWritesGivesTheBoxNamingTheHolder) {
    withOther([](Connection& c) { addRecord(c, 1, QStringLiteral("X"), QStringLiteral("alt")); });
    const QStringList before = otherRows();
    ExpImp expImp(context);
    expImp.setWaits(100, 300);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    ProjektSperre writer(otherDb());
    ASSERT_TRUE(writer.take(0));
    ProjektSperre look(otherDb());
    // A second take must fail while the writer holds the lock; its holder text in German builds
    // the expected box.
    ASSERT_FALSE(look.take(0));
    const QString expected = ProjektSperre::textInUse(QStringLiteral("P2"), look.holder(3), 3);

    expImp.exportRows({0});

    ASSERT_EQ(dialogs.transcript().size(), 1);
    const DialogRecord box = dialogs.transcript().front();
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(otherRows(), before);
    // The other writer's lock is not touched.
    EXPECT_TRUE(writer.held());
    // The lock stays in place after the refused export.
    EXPECT_TRUE(ProjektSperre::isHeld(otherDb()));
    expImp.close();
}

// Identifiers differing only in letter case, umlauts included, count as the same in both
// directions; a refusal shows one box naming the source identifier and leaves the target rows
// unchanged.
TEST_F(ExpImpShared, AnIdentifierInAnotherLetterCaseIsAlreadyThereBothWays) {
    struct Case {
        const char* name;
        bool exporting;
        QString source, target; // identifiers in the project copied from, and the one copied into
        bool refused;
    };
    const Case cases[] = {
        {"export, lower into upper", true, QStringLiteral("ton-w1"), QStringLiteral("TON-W1"), true},
        {"import, upper into lower", false, QStringLiteral("TON-W1"), QStringLiteral("ton-w1"), true},
        {"export, umlauts", true, QStringLiteral("äö-1"), QStringLiteral("ÄÖ-1"), true},
        {"import, umlauts", false, QStringLiteral("ÄÖ-1"), QStringLiteral("äö-1"), true},
        {"export, another identifier", true, QStringLiteral("ton-w1"), QStringLiteral("TON-W2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearTranscript();
        // Both projects are emptied per row, so each case starts with one record on each side.
        context.cnnX.execute(QStringLiteral("DELETE FROM [E1]; DELETE FROM [E2]"));
        withOther([](Connection& o) { o.execute(QStringLiteral("DELETE FROM [E1]; DELETE FROM [E2]")); });
        Connection& own = context.cnnX;
        Connection other;
        other.open(otherDb());
        // The source record goes into the project copied from and the target record into the one
        // copied into; both use ID 1.
        addRecord(c.exporting ? own : other, 1, c.source, QStringLiteral("quelle"));
        addRecord(c.exporting ? other : own, 1, c.target, QStringLiteral("ziel"));
        Connection& into = c.exporting ? other : own;
        const QString query = QStringLiteral("SELECT [KEN],[KOM] FROM [E1] ORDER BY [ID]");
        const QStringList before = rowsOf(into, query);
        // Closed so that ExpImp opens P2 without this connection still holding it.
        other.close();

        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(otherFolder());
        if (c.exporting)
            expImp.exportRows({0});
        else
            expImp.importRows({0});

        other.open(otherDb());
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("Datensatz ") + c.source +
                                              QStringLiteral(" ist bereits vorhanden!")});
            EXPECT_EQ(rowsOf(into, query), before);
        } else {
            EXPECT_EQ(messages(), QStringList{});
            EXPECT_EQ(rowsOf(into, query), before + QStringList{c.source + QStringLiteral("|quelle")});
        }
        other.close();
        expImp.close();
    }
}

// The user's own working copy is never the other project, whatever name leads to it.
TEST_F(ExpImpShared, TheWorkingCopyUnderALinkIsNoOtherProject) {
    // Each row makes a second name for the working copy in a new project folder, as a hard link
    // and then as a symbolic link.
    struct Case {
        const char* name;
        std::function<bool(const QString&, const QString&)> make;
    };
    const Case cases[] = {
        {"hard link",
         [](const QString& from, const QString& at) {
             // POSIX link makes a second directory entry for the same file, returning 0 on
             // success.
             return ::link(QFile::encodeName(from).constData(), QFile::encodeName(at).constData()) == 0;
         }},
        {"symbolic link", [](const QString& from, const QString& at) { return QFile::link(from, at); }},
    };
    const QByteArray before = bytesOf(context.XMDBPFAD());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = folder.file(QStringLiteral("projects/verweis%1").arg(++n));
        QDir().mkpath(dir);
        ASSERT_TRUE(c.make(context.XMDBPFAD(), dir + QStringLiteral("/TALUR.db")));
        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(dir);
        // The folder's database is the working copy itself, so it is not opened as the other
        // project, no entries appear, the export does nothing without a box, and close returns
        // false.
        EXPECT_FALSE(expImp.externalOpen());
        EXPECT_TRUE(expImp.externalEntries().empty());
        expImp.exportRows({0});
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_FALSE(expImp.close());
    }
    // The working copy's bytes are unchanged after both rows.
    EXPECT_EQ(bytesOf(context.XMDBPFAD()), before);
}

} // namespace

} // namespace talur::test
