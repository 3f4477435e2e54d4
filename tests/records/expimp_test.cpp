// Copying records between the working copy and another project's database: the lists, the new keys,
// refused duplicates, all-or-nothing copies, and which folders may be opened as the other project.
#include "platform/core/FileOps.h"
#include "records/ExpImp.h"
#include "records/daten_support.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace talur::test {

namespace {

// A record: E1 with AKT, E2, e3 preloading stresses, A1 (when a1) and g0 picture rows.
struct Satz {
    // Key of the record in every table; the E2 row derives its A1 (id * 0.5) and N (100 + id) from
    // it, so two records never share an E2 row.
    int32_t id;
    QString ken;
    // An empty optional is written as SQL NULL, and the lists then show empty parentheses, as in
    // "a1 ()".
    std::optional<QString> kom;
    bool akt = false;
    // Number of E3 rows, numbered I1 from 1 with SIV = 0.25 * I1; e3 = 3 gives (1, 0.25), (2,
    // 0.5), (3, 0.75).
    int e3 = 0;
    bool a1 = false;
    // Number of G0 rows, with IDOBJEKT 11 + i and XMAX 2.5 * (i + 1); g0 = 2 gives (11, 2.5) and
    // (12, 5).
    int g0 = 0;
    // No test sets this, so every record made here has an E2 row, which is why E2 holds every
    // copied key after a failed copy.
    bool e2 = true;
};

// The tests fill Satz by position (id, ken, kom, akt, e3, a1, g0), so the field order above is
// part of every call. The identifier goes through sqlLiteral because the duplicate test stores
// "O'K".
void add(Connection& c, const Satz& s) {
    c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (%1,%2,%3,%4)")
                  .arg(s.id)
                  .arg(sqlLiteral(s.ken))
                  .arg(s.kom ? sqlLiteral(*s.kom) : QStringLiteral("NULL"))
                  .arg(s.akt ? 1 : 0));
    if (s.e2)
        c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1],[N]) VALUES (%1,%2,%3)")
                      .arg(s.id)
                      .arg(s.id * 0.5)
                      .arg(100 + s.id));
    for (int i = 1; i <= s.e3; ++i)
        c.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (%1,%2,%3)")
                      .arg(s.id)
                      .arg(i)
                      .arg(0.25 * i));
    if (s.a1)
        c.execute(
            QStringLiteral("INSERT INTO [A1] ([ID],[BONEU],[EPSE]) VALUES (%1,1,%2)").arg(s.id).arg(s.id));
    for (int i = 0; i < s.g0; ++i)
        c.execute(QStringLiteral("INSERT INTO [G0] ([ID],[IDOBJEKT],[XMAX]) VALUES (%1,%2,%3)")
                      .arg(s.id)
                      .arg(11 + i)
                      .arg(2.5 * (i + 1)));
}

// Gives an empty array when the file cannot be opened. The tests compare it before and after to
// prove that a database file was not written.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The displayed texts, in list order, so a whole list can be compared at once.
QStringList texts(const std::vector<ExpImp::Eintrag>& entries) {
    QStringList list;
    for (const ExpImp::Eintrag& e : entries)
        list << e.text;
    return list;
}

// The rows of a record in every table, as the comparison of a copy needs them: without the key.
QStringList recordRows(Connection& c, int32_t id) {
    // Tables are read in the fixed order E1, E2, E3, A1, G0, and rows within a table by rowid,
    // that is, in insertion order. Two records with the same content therefore give equal lists.
    QStringList all;
    for (const char* table : {"E1", "E2", "E3", "A1", "G0"}) {
        const QStringList rows = rowsOf(c, QStringLiteral("SELECT * FROM [%1] WHERE [ID]=%2 ORDER BY rowid")
                                               .arg(QLatin1String(table))
                                               .arg(id));
        for (const QString& row : rows)
            all << QLatin1String(table) + QLatin1Char(':') + row.section(QLatin1Char('|'), 1);
    }
    return all;
}

} // namespace

class ExpImpTest : public ::testing::Test {
protected:
    // Builds projects/P1 as the current project, projects/P2 as the other project and an empty
    // projects/leer. It then makes three databases from the "project" schema and opens the working
    // copy and P2's file.
    void SetUp() override {
        // Set here and unset in TearDown so that no later test inherits the user name.
        qputenv("TALUR_USER", "tester");
        regionalSettings().decimalSeparator = QLatin1Char(',');
        QDir().mkpath(folder.file(QStringLiteral("PROG")));
        QDir().mkpath(folder.file(QStringLiteral("projects/P1")));
        QDir().mkpath(folder.file(QStringLiteral("projects/P2")));
        QDir().mkpath(folder.file(QStringLiteral("projects/leer")));
        context.setProgramFolder(folder.file(QStringLiteral("PROG")));
        context.setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"),
                           QStringLiteral("E. B."));
        // Language 3 gives the German captions and messages that most tests expect; the caption
        // test switches to 1 for English.
        context.setLanguage(3, QStringLiteral(","));
        createDatabase(context.projectDatabasePath(), QStringLiteral("project"));
        // The working copy, which is what cnnX and the export and import commands read and write.
        createDatabase(context.XMDBPFAD(), QStringLiteral("project"));
        createDatabase(otherDb(), QStringLiteral("project"));
        context.cnnX.open(context.XMDBPFAD());
        // Both connections stay open for the whole test. Tests that need P2's file closed close
        // `other` themselves, and the last one reopens it so TearDown closes an open connection.
        other.open(otherDb());
    }
    // Closes in reverse order of opening.
    void TearDown() override {
        other.close();
        context.cnnX.close();
        qunsetenv("TALUR_USER");
    }

    QString otherFolder() const { return folder.file(QStringLiteral("projects/P2")); }
    // The file ExpImp is expected to find when P2 is chosen as the other project.
    QString otherDb() const { return otherFolder() + QStringLiteral("/TALUR.db"); }
    // Texts of every dialog shown so far in this test, in the order they appeared.
    QStringList messages() const {
        QStringList list;
        for (const DialogRecord& r : dialogs.transcript())
            list << r.text;
        return list;
    }
    // The rows of the list whose entries read these texts.
    static std::vector<int> rowsFor(const std::vector<ExpImp::Eintrag>& entries, const QStringList& wanted) {
        // Indexes come out ascending, whatever the order of `wanted`: with list A, B, C and wanted
        // {"B ()", "A (Schluff)"}, the result is {0, 1}.
        std::vector<int> rows;
        for (size_t i = 0; i < entries.size(); ++i)
            if (wanted.contains(entries[i].text))
                rows.push_back(int(i));
        return rows;
    }

    TempFolder folder;
    RunContext context;
    Connection other; // the other project, as the test sees it
    // Every box the code shows is recorded in the transcript, and answers are given from those
    // queued with queueAnswer.
    ScopedScriptedDialogs dialogs;
};

// Records are inserted with keys 3, 1 and 0. The record with key 0 ("M") is left out of the list,
// and an empty database lists a single placeholder entry.
TEST_F(ExpImpTest, ListsShowIdentifierAndCommentWithoutTheMRowAndPlaceholderWhenEmpty) {
    add(context.cnnX, {3, QStringLiteral("b2"), QStringLiteral("Ton"), false});
    add(context.cnnX, {1, QStringLiteral("a1"), std::nullopt, true});
    add(context.cnnX, {0, QStringLiteral("M"), std::nullopt, false});
    const auto entries = ExpImp::entriesOf(context.cnnX);
    // Key order and identifier order both put a1 before b2 here; the half-way failure test shows
    // that the list follows the identifier.
    EXPECT_EQ(texts(entries), (QStringList{QStringLiteral("a1 ()"), QStringLiteral("b2 (Ton)")}));
    EXPECT_EQ(entries[0].id, 1);
    EXPECT_EQ(entries[1].id, 3);

    // P2's database holds no record after SetUp, so its list is the placeholder alone: key 0,
    // marked leer.
    const auto empty = ExpImp::entriesOf(other);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].text, QStringLiteral("<leer>"));
    EXPECT_EQ(empty[0].id, 0);
    EXPECT_TRUE(empty[0].leer);
}

TEST_F(ExpImpTest, CaptionsFollowTheLanguage) {
    struct Case {
        int sprache;
        const char* external;
        const char* opened;
        const char* current;
        const char* close;
    };
    // The expected texts are exactly what the code produces in each language, including "Selected
    // Projekt" in English.
    for (const Case& c : {Case{3, "Externes Projekt", "Projekt P2", "Aktuelles Projekt: P1", "Schließen"},
                          Case{1, "External Project", "Project P2", "Selected Projekt: P1", "Quit"}}) {
        context.setLanguage(c.sprache, QStringLiteral(","));
        // A new ExpImp is built after each language change, because the captions are checked right
        // after load.
        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        EXPECT_EQ(expImp.externalCaption(), QString::fromUtf8(c.external));
        EXPECT_EQ(expImp.currentCaption(), QString::fromUtf8(c.current));
        EXPECT_EQ(expImp.closeCaption(), QString::fromUtf8(c.close));
        // Once a project folder is chosen, the external caption names that folder (P2).
        expImp.chooseFolder(otherFolder());
        EXPECT_EQ(expImp.externalCaption(), QString::fromUtf8(c.opened));
        EXPECT_EQ(ExpImp::caption(), QStringLiteral("Export/Import"));
    }
}

TEST_F(ExpImpTest, LoadStartsAtTheParentOfTheProjectFolderWhichHoldsNoProject) {
    ExpImp expImp(context);
    // Compared as QDir so that a different spelling of the same folder, such as a trailing slash,
    // still matches.
    EXPECT_EQ(QDir(expImp.startFolder()), QDir(folder.file(QStringLiteral("projects"))));
    ASSERT_TRUE(expImp.load());
    EXPECT_TRUE(expImp.externalEntries().empty());
    EXPECT_FALSE(expImp.externalOpen());
    EXPECT_FALSE(expImp.close()); // no other project opened: the Tag stays as it was
}

TEST_F(ExpImpTest, ExportCopiesTwoRecordsWithNewKeysAndOnlyTheTablesTheyHaveRowsIn) {
    // A is key 4 with a comment, the active flag, 3 E3 rows, an A1 row and 2 G0 rows; B is key 9
    // with E1 and E2 only; C is not exported.
    add(context.cnnX, {4, QStringLiteral("A"), QStringLiteral("Schluff"), true, 3, true, 2});
    add(context.cnnX, {9, QStringLiteral("B"), std::nullopt, false, 0, false, 0});
    add(context.cnnX, {12, QStringLiteral("C"), std::nullopt, false, 1, true, 1});
    // X holds key 7 in the target, so new keys start at 8: A becomes 8 and B becomes 9.
    add(other, {7, QStringLiteral("X"), std::nullopt, false, 1, true, 1});
    const QStringList rowsA = recordRows(context.cnnX, 4);
    const QStringList rowsB = recordRows(context.cnnX, 9);

    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    ASSERT_TRUE(expImp.externalOpen());
    EXPECT_EQ(texts(expImp.externalEntries()), QStringList{QStringLiteral("X ()")});
    // Rows given out of order are copied in list order.
    auto rows = rowsFor(expImp.currentEntries(), {QStringLiteral("B ()"), QStringLiteral("A (Schluff)")});
    // Reversing gives {1, 0}, yet A (row 0) is still copied first and gets key 8.
    std::reverse(rows.begin(), rows.end());
    expImp.exportRows(rows);

    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(
        rowsOf(other, QStringLiteral("SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]")),
        (QStringList{QStringLiteral("7|X|False"), QStringLiteral("8|A|True"), QStringLiteral("9|B|False")}));
    // The rows were taken before the export, so this proves that every table's content came across
    // under the new key.
    EXPECT_EQ(recordRows(other, 8), rowsA);
    EXPECT_EQ(recordRows(other, 9), rowsB);
    // B has no E3, A1 or G0 rows in the source, and none are made for it in the target.
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [E3] WHERE [ID]=9")), QStringList{"0"});
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [A1] WHERE [ID]=9")), QStringList{"0"});
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [G0] WHERE [ID]=9")), QStringList{"0"});
    // Three G0 rows: X's one plus A's two.
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [G0]")), QStringList{"3"});
    // The list of the other project shows what arrived; the working copy is as it was.
    EXPECT_EQ(texts(expImp.externalEntries()),
              (QStringList{QStringLiteral("A (Schluff)"), QStringLiteral("B ()"), QStringLiteral("X ()")}));
    EXPECT_EQ(recordRows(context.cnnX, 4), rowsA);
    // close reports true because another project was opened.
    EXPECT_TRUE(expImp.close());
}

TEST_F(ExpImpTest, TheSameRecordExportedTwiceIsRefusedTheSecondTime) {
    add(context.cnnX, {4, QStringLiteral("O'K"), std::nullopt, false, 2, true, 1});
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    // The target is empty, so the first export gives the record key 1 and shows no box.
    expImp.exportRows({0});
    ASSERT_TRUE(dialogs.transcript().isEmpty());
    // The second export finds the identifier O'K already in the target and refuses it with a
    // warning box.
    expImp.exportRows({0});
    ASSERT_EQ(dialogs.transcript().size(), 1);
    const DialogRecord box = dialogs.transcript().front();
    EXPECT_EQ(box.text, QStringLiteral("Datensatz O'K ist bereits vorhanden!"));
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    // The refused copy added nothing: there is still one E1 row and the two E3 rows from the first
    // copy.
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT [ID],[KEN] FROM [E1]")),
              QStringList{QStringLiteral("1|O'K")});
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [E3]")), QStringList{"2"});
}

TEST_F(ExpImpTest, ImportAsksOncePerExistingIdentifierOkGoesOnCancelEnds) {
    struct Case {
        MsgAnswer answer;
        QStringList imported;
    };
    // Ok skips Y and goes on with Z; Cancel stops the import at Y, so Z never arrives.
    for (const Case& c : {Case{MsgAnswer::Ok, {QStringLiteral("X"), QStringLiteral("Z")}},
                          Case{MsgAnswer::Cancel, {QStringLiteral("X")}}}) {
        SCOPED_TRACE(c.imported.join(u',').toStdString());
        // All five tables of both databases are emptied and the transcript cleared, so each case
        // starts from the same state.
        for (Connection* db : {&context.cnnX, &other})
            for (const char* table : {"E1", "E2", "E3", "A1", "G0"})
                db->execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
        dialogs.clearTranscript();
        add(other, {1, QStringLiteral("X"), std::nullopt, true, 1, true, 1});
        add(other, {2, QStringLiteral("Y"), QStringLiteral("neu"), false, 1, true, 1});
        add(other, {3, QStringLiteral("Z"), std::nullopt, false, 1, true, 1});
        // The working copy already holds Y under key 5, so X is imported as 6 and, after Ok, Z as
        // 7.
        add(context.cnnX, {5, QStringLiteral("Y"), QStringLiteral("alt"), false, 2, false, 0});
        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(otherFolder());
        dialogs.queueAnswer(c.answer);
        expImp.importRows({0, 1, 2});
        // Exactly one question is asked in both cases, the one for Y.
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Datensatz Y ist bereits vorhanden!")});
        QStringList expected = c.imported;
        expected.prepend(QStringLiteral("Y"));
        EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [KEN] FROM [E1] ORDER BY [ID]")), expected);
        // Y is left alone; the imported X keeps its active flag.
        EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [KOM] FROM [E1] WHERE [KEN]='Y'")),
                  QStringList{QStringLiteral("alt")});
        EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [ID],[AKT] FROM [E1] WHERE [KEN]='X'")),
                  QStringList{QStringLiteral("6|True")});
        // The working copy's list is refreshed after the import and shows every record now held.
        EXPECT_EQ(texts(expImp.currentEntries()).size(), expected.size());
        EXPECT_TRUE(expImp.close());
    }
}

TEST_F(ExpImpTest, AnEmptyTargetGivesKeyOneAndThePlaceholderSelectsNothing) {
    add(context.cnnX, {40, QStringLiteral("A"), std::nullopt, false, 1, false, 0});
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    ASSERT_EQ(texts(expImp.externalEntries()), QStringList{QStringLiteral("<leer>")});
    // Row 0 is the placeholder, so importing it copies nothing and shows no box.
    expImp.importRows({0});
    EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [ID] FROM [E1]")), QStringList{"40"});
    EXPECT_TRUE(dialogs.transcript().isEmpty());
    // Only a settings row with key 0 in the target: the record still gets 1.
    other.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN]) VALUES (0,'M')"));
    expImp.exportRows({0});
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT [ID],[KEN] FROM [E1] ORDER BY [ID]")),
              (QStringList{QStringLiteral("0|M"), QStringLiteral("1|A")}));
    // The E3 row carries the new key 1 while keeping its own I1.
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT [ID],[I1] FROM [E3]")),
              QStringList{QStringLiteral("1|1")});
}

TEST_F(ExpImpTest, AFailureHalfWayLeavesNoPartOfTheRecordAndOkGoesOnWithTheNext) {
    // Keys 3, 1 and 2 for "0", A and B; the list puts "0" first although its key is the highest.
    add(context.cnnX, {3, QStringLiteral("0"), std::nullopt, false, 1, true, 0});
    add(context.cnnX, {1, QStringLiteral("A"), std::nullopt, false, 3, true, 2});
    add(context.cnnX, {2, QStringLiteral("B"), std::nullopt, false, 2, true, 0});
    // X holds key 5, so the copies get 6 and up.
    add(other, {5, QStringLiteral("X"), std::nullopt, false, 1, true, 1});
    // The target refuses the picture rows, the last table of a record.
    other.execute(QStringLiteral(
        "CREATE TRIGGER [voll] BEFORE INSERT ON [G0] BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    dialogs.queueAnswer(MsgAnswer::Ok);
    // "0" gets key 6; A fails at G0 and is rolled back; after Ok, B gets 7, the key A would have
    // had.
    expImp.exportRows({0, 1, 2});
    ASSERT_EQ(dialogs.transcript().size(), 1);
    const DialogRecord box = dialogs.transcript().front();
    EXPECT_EQ(box.title, QStringLiteral("Export/Import"));
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    // The message begins with "VB-Fehler: " and carries the database's own error text.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("VB-Fehler: "))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Datenträger voll")));
    // Nothing of A; the record before it stays, and B, which has no picture rows, came through under the
    // next free key.
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT [ID],[KEN] FROM [E1] ORDER BY [ID]")),
              (QStringList{QStringLiteral("5|X"), QStringLiteral("6|0"), QStringLiteral("7|B")}));
    // E2, E3 and A1 hold keys 5, 6 and 7, with nothing left of A; G0 holds only X's row.
    for (const char* table : {"E2", "E3", "A1", "G0"})
        EXPECT_EQ(
            rowsOf(other,
                   QStringLiteral("SELECT DISTINCT [ID] FROM [%1] ORDER BY [ID]").arg(QLatin1String(table))),
            std::string(table) == "G0" ? QStringList{"5"} : (QStringList{"5", "6", "7"}))
            << table;
}

TEST_F(ExpImpTest, CancelAfterAFailureEndsTheCopy) {
    add(context.cnnX, {1, QStringLiteral("A"), std::nullopt, false, 1, false, 1});
    add(context.cnnX, {2, QStringLiteral("B"), std::nullopt, false, 1, false, 1});
    // Both A and B have an E3 row, so each would fail. The single box shows that Cancel ended the
    // copy before B was tried.
    other.execute(
        QStringLiteral("CREATE TRIGGER [voll] BEFORE INSERT ON [E3] BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    dialogs.queueAnswer(MsgAnswer::Cancel);
    expImp.exportRows({0, 1});
    EXPECT_EQ(dialogs.transcript().size(), 1);
    for (const char* table : {"E1", "E2", "E3", "A1", "G0"})
        EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(table))),
                  QStringList{"0"})
            << table;
}

// None of these folders holds another project, and choosing one shows no box, unlike a damaged
// database.
TEST_F(ExpImpTest, FoldersThatOfferNoOtherProjectLeaveTheListEmptyAndTheCaptionAsItWas) {
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    add(other, {1, QStringLiteral("X"), std::nullopt, false});
    struct Case {
        const char* name;
        QString folder;
    };
    // The folder of the working copy, which is never offered as the other project, even under
    // another spelling.
    const QString workingFolder = files::parentFolder(context.XMDBPFAD());
    for (const Case& c :
         {Case{"empty folder", folder.file(QStringLiteral("projects/leer"))},
          Case{"working copy", workingFolder},
          Case{"working copy, other spelling", workingFolder + QStringLiteral("/../TESTER/.")},
          Case{"missing folder", folder.file(QStringLiteral("gibtsnicht"))}}) {
        SCOPED_TRACE(c.name);
        expImp.chooseFolder(c.folder);
        EXPECT_TRUE(expImp.externalEntries().empty());
        EXPECT_EQ(expImp.externalCaption(), QStringLiteral("Externes Projekt"));
        EXPECT_FALSE(expImp.externalOpen());
    }
    // After another project was opened, such a folder leaves its caption standing.
    expImp.chooseFolder(otherFolder());
    // The list is emptied, but the caption still names P2.
    expImp.chooseFolder(workingFolder);
    EXPECT_TRUE(expImp.externalEntries().empty());
    EXPECT_EQ(expImp.externalCaption(), QStringLiteral("Projekt P2"));
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

TEST_F(ExpImpTest, AForeignOrDamagedDatabaseIsRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString reason;
    };
    // Each case builds a file that must be refused: a text file, a missing G0 table, E1 with KEN
    // and KOM swapped, and a file cut in half.
    const std::vector<Case> cases = {
        {"text file",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("KEN;KOM\nA;B\n");
         },
         QStringLiteral("Die Datei ist keine SQLite-Datenbank.")},
        {"table missing",
         [](const QString& path) {
             createDatabase(path, QStringLiteral("project"));
             Connection c;
             c.open(path);
             c.execute(QStringLiteral("DROP TABLE [G0]"));
         },
         QStringLiteral("Die Tabelle G0 fehlt.")},
        {"columns in another order",
         [](const QString& path) {
             Connection c;
             // Creates the empty file, then runs the whole schema with KOM placed before KEN in
             // E1.
             QFile(path).open(QIODevice::WriteOnly);
             c.open(path);
             c.execute(schemaSection(QStringLiteral("project"))
                           .replace(QStringLiteral("[KEN] TEXT(8),\n    [KOM] TEXT(50),"),
                                    QStringLiteral("[KOM] TEXT(50),\n    [KEN] TEXT(8),")));
         },
         QStringLiteral("Die Spalten der Tabelle E1 weichen")},
        {"truncated",
         [](const QString& path) {
             createDatabase(path, QStringLiteral("project"));
             Connection c;
             c.open(path);
             c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN]) VALUES (1,'A')"));
             c.close();
             QFile f(path);
             // Cutting the file to half its size after a record was written damages it.
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         QString()},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, fremd1, fremd2 and so on, with a TALUR.db inside.
        const QString dir = folder.file(QStringLiteral("fremd%1").arg(++n));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/TALUR.db");
        c.make(path);
        // Taken after the file is made and compared at the end, to show that refusing the file
        // wrote nothing to it.
        const QByteArray before = bytesOf(path);
        dialogs.clearTranscript();
        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(dir);
        ASSERT_EQ(dialogs.transcript().size(), 1);
        const DialogRecord box = dialogs.transcript().front();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Die Datei ") + path)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(expImp.externalEntries().empty());
        EXPECT_FALSE(expImp.externalOpen());
        EXPECT_EQ(expImp.externalCaption(), QStringLiteral("Externes Projekt"));
        // close reports false because no other project was opened.
        EXPECT_FALSE(expImp.close());
        EXPECT_EQ(bytesOf(path), before);
    }
}

TEST_F(ExpImpTest, AFileReplacedAfterItWasListedIsCheckedAgainBeforeTheExportWrites) {
    add(context.cnnX, {1, QStringLiteral("A"), std::nullopt, false, 1, true, 1});
    ExpImp expImp(context);
    ASSERT_TRUE(expImp.load());
    expImp.chooseFolder(otherFolder());
    ASSERT_TRUE(expImp.externalOpen());
    // The test's own connection is closed before the file is overwritten.
    other.close();
    {
        QFile file(otherDb());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("kein Projekt\n");
    }
    // The Ok is queued in case the error box asks; only the first box is checked.
    dialogs.queueAnswer(MsgAnswer::Ok);
    expImp.exportRows({0});
    ASSERT_FALSE(dialogs.transcript().isEmpty());
    const DialogRecord box = dialogs.transcript().front();
    EXPECT_EQ(box.title, QStringLiteral("Export/Import"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Die Datei ist keine SQLite-Datenbank.")))
        << box.text.toStdString();
    // The export wrote nothing into the replaced file.
    EXPECT_EQ(bytesOf(otherDb()), QByteArray("kein Projekt\n"));
    expImp.close();
}

TEST_F(ExpImpTest, LookingAtAnotherProjectAndImportingFromItLeavesItsFileAsItWas) {
    add(other, {1, QStringLiteral("X"), std::nullopt, false, 2, true, 1});
    // Closed before the bytes are taken, so the comparison covers only what ExpImp does.
    other.close();
    const QByteArray before = bytesOf(otherDb());
    {
        ExpImp expImp(context);
        ASSERT_TRUE(expImp.load());
        expImp.chooseFolder(otherFolder());
        // The working copy is empty, so X is imported under key 1.
        expImp.importRows({0});
        EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [ID],[KEN] FROM [E1]")),
                  QStringList{QStringLiteral("1|X")});
        EXPECT_TRUE(expImp.close());
    }
    EXPECT_EQ(bytesOf(otherDb()), before);
    // No rollback journal is left beside the file after it was opened and read.
    EXPECT_FALSE(QFile::exists(otherDb() + QStringLiteral("-journal")));
    // Reopened so that TearDown closes an open connection.
    other.open(otherDb());
}

} // namespace talur::test
