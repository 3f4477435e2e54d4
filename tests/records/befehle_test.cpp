// The record commands Open, Select, Delete and Save on a working copy, with the selection dialog scripted.
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"
#include "records/Komprimieren.h"
#include "records/befehle_support.h"
#include "records/daten_support.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

using Befehle = BefehleFixture;

// Open: no active record and two active records refuse and offer to choose again.
TEST_F(Befehle, OpenWithNoneOrSeveralActiveOffersToChooseAgain) {
    struct Case {
        const char* name;
        QStringList firstChoice;
        int sprache;
        QString refusal;
    } cases[] = {
        {"none", {}, 3, QStringLiteral("Es gibt keinen aktuellen Datensatz!")},
        {"two",
         {QStringLiteral("b1"), QStringLiteral("C2")},
         3,
         QStringLiteral("Es kann nur ein aktueller Datensatz geöffnet werden!")},
        {"none, English", {}, 1, QStringLiteral("There is no selected file!")},
        {"two, English",
         {QStringLiteral("b1"), QStringLiteral("C2")},
         1,
         QStringLiteral("Only one file can be opened!")},
    };
    addRecord(4, QStringLiteral("b1"), false);
    addRecord(9, QStringLiteral("C2"), false);
    // Each case resets the transcript, `opened` and `modes`. They are fixture members and would
    // otherwise carry over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Language 3 gives the German refusal texts and language 1 the English ones. The title
        // checked below stays "Öffnen" in both.
        context.setLanguage(c.sprache, QStringLiteral(","));
        dialogs.clearTranscript();
        opened.clear();
        modes.clear();
        // Refused, OK, then the user chooses C2 alone.
        choices = {{QStringLiteral("OK"), [&] { activate(context.cnnX, c.firstChoice); }},
                   {QStringLiteral("OK"), [&] { activate(context.cnnX, {QStringLiteral("C2")}); }}};
        // No answer is queued for the refusal box, yet `modes` shows the dialog a second time. The
        // second choice activates only C2, so `open` goes ahead with that record alone.
        RecordCommands(context, hooks()).open();
        EXPECT_EQ(modes, QStringList({QStringLiteral("O"), QStringLiteral("O")}));
        ASSERT_EQ(dialogs.transcript().size(), 1);
        const DialogRecord& box = dialogs.transcript().front();
        EXPECT_EQ(box.text, c.refusal);
        // The title is German even when the language is 1.
        EXPECT_EQ(box.title, QStringLiteral("Öffnen"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
        // C2 was added under key 9, so 9 is the one key opened.
        EXPECT_EQ(opened, std::vector<int32_t>{9});

        // Cancel in the refusal gives up: nothing is opened and the dialog is not shown again.
        opened.clear();
        modes.clear();
        choices = {{QStringLiteral("OK"), [&] { activate(context.cnnX, c.firstChoice); }}};
        // Cancel answers the refusal box. Only one choice is scripted, and `modes` holding one
        // entry shows that the dialog was not shown again.
        dialogs.queueAnswer(MsgAnswer::Cancel);
        RecordCommands(context, hooks()).open();
        EXPECT_EQ(modes.size(), 1);
        EXPECT_TRUE(opened.empty());
    }
}

// "Abbrechen" is the tag the dialog leaves on cancel. No action comes with it, so no AKT flag
// changes, no box appears and the changed hook is never called.
TEST_F(Befehle, OpenCancelledInTheDialogDoesNothing) {
    addRecord(3, QStringLiteral("A"), true);
    choices = {{QStringLiteral("Abbrechen"), nullptr}};
    RecordCommands(context, hooks()).open();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.transcript().isEmpty());
    EXPECT_FALSE(changed.has_value());
}

// The action is null, so nothing in the selection changes. Confirming still reports `changed` as
// true and refreshes once.
TEST_F(Befehle, SelectConfirmedSetsTheChangedFlagEvenWithoutChange) {
    addRecord(1, QStringLiteral("A"), true);
    choices = {{QStringLiteral("OK"), nullptr}};
    RecordCommands(context, hooks()).select();
    EXPECT_EQ(modes, QStringList{QStringLiteral("A")});
    EXPECT_EQ(changed, true);
    EXPECT_EQ(refreshes, 1);

    // The flag is cleared so the Cancel run can show that it neither sets `changed` nor adds a
    // refresh.
    changed.reset();
    choices = {{QStringLiteral("Abbrechen"), nullptr}};
    RecordCommands(context, hooks()).select();
    EXPECT_FALSE(changed.has_value());
    EXPECT_EQ(refreshes, 1);
}

// Three Cancel answers are queued, one per active record. Each box names the record by its KEN.
// Declining all three keeps every table's row, yet the copy is still marked changed and refreshed
// once.
TEST_F(Befehle, DeleteAsksOncePerActiveRecordAndMarksTheCopyChangedEvenWhenAllAreDeclined) {
    addRecord(1, QStringLiteral("A1"), true);
    addRecord(2, QStringLiteral("B2"), true);
    addRecord(3, QStringLiteral("C3"), true);
    choices = {{QStringLiteral("OK"), nullptr}};
    for (int i = 0; i < 3; ++i)
        dialogs.queueAnswer(MsgAnswer::Cancel);
    RecordCommands(context, hooks()).remove();
    EXPECT_EQ(modes, QStringList{QStringLiteral("L")});
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Datensatz A1 wird gelöscht!"),
                                           QStringLiteral("Datensatz B2 wird gelöscht!"),
                                           QStringLiteral("Datensatz C3 wird gelöscht!")}));
    for (const DialogRecord& box : dialogs.transcript()) {
        EXPECT_EQ(box.title, QStringLiteral("Löschen"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    }
    EXPECT_EQ(changed, true);
    EXPECT_EQ(refreshes, 1);
    for (int32_t id : {1, 2, 3})
        EXPECT_EQ(rowCounts(id), QStringLiteral("1,1,1,1,1"));
}

// KEEP is inactive, so only GONE is asked about. Nothing is queued for its box, and its rows in
// all five tables go.
TEST_F(Befehle, DeleteRemovesEveryRowOfTheRecordSoANewRecordUnderItsKeyStartsClean) {
    addRecord(1, QStringLiteral("KEEP"), false);
    addRecord(2, QStringLiteral("GONE"), true);
    // Language 1 with "." as separator gives the English box text.
    context.setLanguage(1, QStringLiteral("."));
    choices = {{QStringLiteral("OK"), nullptr}};
    RecordCommands(context, hooks()).remove();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("File GONE will be deleted!")});
    EXPECT_EQ(rowCounts(2), QStringLiteral("0,0,0,0,0"));
    EXPECT_EQ(rowCounts(1), QStringLiteral("1,1,1,1,1"));

    // The next new record takes the largest key plus 1, which is the deleted record's key again.
    const QString next = rows(QStringLiteral("SELECT max([ID])+1 FROM [E1]")).value(0);
    ASSERT_EQ(next, QStringLiteral("2"));
    // The new E1 row under key 2 finds no leftover rows in E2, E3, A1 or G0, hence "1,0,0,0,0".
    context.cnnX.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (2,'NEU',1)"));
    EXPECT_EQ(rowCounts(2), QStringLiteral("1,0,0,0,0"));
}

// A record is deleted whole or not at all; the next record is still asked for.
TEST_F(Befehle, DeleteThatFailsHalfWayLeavesTheRecordWhole) {
    addRecord(1, QStringLiteral("A"), true);
    addRecord(2, QStringLiteral("B"), true);
    // The trigger aborts deleting record 1's G0 row and nothing else. Whatever order the tables
    // are emptied in, record 1 must end with all five rows.
    context.cnnX.execute(QStringLiteral("CREATE TRIGGER [NO_G0] BEFORE DELETE ON [G0] WHEN OLD.[ID]=1 BEGIN "
                                        "SELECT RAISE(ABORT,'gesperrt'); END"));
    choices = {{QStringLiteral("OK"), nullptr}};
    RecordCommands(context, hooks()).remove();
    const QStringList texts = messageTexts();
    // Three boxes are expected: the question for A, the error box carrying the trigger's message,
    // then the question for B.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("Datensatz A wird gelöscht!"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("VB-Fehler: "))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(texts[2], QStringLiteral("Datensatz B wird gelöscht!"));
    EXPECT_EQ(rowCounts(1), QStringLiteral("1,1,1,1,1"));
    EXPECT_EQ(rowCounts(2), QStringLiteral("0,0,0,0,0"));
    EXPECT_EQ(changed, true);
}

// Key 0 is active, yet no box names it and all its rows remain. Only X is asked about and deleted.
TEST_F(Befehle, DeleteLeavesRowsWithKeysOfZeroAndBelowAlone) {
    addRecord(0, QStringLiteral("VORLAGE"), true);
    addRecord(5, QStringLiteral("X"), true);
    choices = {{QStringLiteral("OK"), nullptr}};
    RecordCommands(context, hooks()).remove();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Datensatz X wird gelöscht!")});
    EXPECT_EQ(rowCounts(0), QStringLiteral("1,1,1,1,1"));
}

// Megabytes here are bytes / 1,000,000, rounded to one decimal, with halves going to the even
// digit. For example, 10050000 is 10.05 and gives 10.0, while 10150000 is 10.15 and gives 10.2.
// 52428800 is 52.4288 and gives 52.4.
TEST(Megabytes, RoundToOneDecimalWithTiesToEven) {
    struct Case {
        int64_t bytes;
        float megabytes;
    } cases[] = {{0, 0.0f},         {49999, 0.0f},     {50000, 0.0f},     {50001, 0.1f},
                 {150000, 0.2f},    {10040000, 10.0f}, {10050000, 10.0f}, {10060000, 10.1f},
                 {10150000, 10.2f}, {12000000, 12.0f}, {3049999, 3.0f},   {52428800, 52.4f}};
    for (const Case& c : cases)
        EXPECT_EQ(Komprimieren::megabytes(c.bytes), c.megabytes) << c.bytes;
}

// Up to 10.0 MB Save copies at once; from 10.1 MB it offers compaction first, with a Help button.
TEST_F(Befehle, SaveAsksForCompactionOnlyAboveTenMegabytes) {
    // 10040000 bytes rounds to 10.0 MB, so there is no question. 10060000 rounds to 10.1 MB and
    // asks. The comma in "10,1" comes from the separator passed to `setLanguage`, in both
    // languages.
    struct Case {
        int64_t bytes;
        int sprache;
        QString question; // empty: none
    } cases[] = {
        {10040000, 3, {}},
        {10060000, 3, QStringLiteral("Datenbank hat 10,1 MB erreicht! \nSoll die Datei komprimiert werden?")},
        {10060000, 1, QStringLiteral("Database reaches 10,1 MB! \nDo you want to compact the file?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Each case rebuilds the working copy from the schema so the size grown by the previous
        // case does not carry over. The connection is closed first so the file can be deleted.
        context.cnnX.close();
        files::deleteFile(workingCopy());
        createDatabase(workingCopy(), QStringLiteral("project"));
        context.cnnX.open(workingCopy());
        addRecord(7, QStringLiteral("S"), true);
        growWorkingCopy(c.bytes);
        ASSERT_EQ(files::fileSize(workingCopy()), c.bytes);
        context.setLanguage(c.sprache, QStringLiteral(","));
        dialogs.clearTranscript();
        // Set before saving, because a successful save must clear it.
        changed = true;
        helps = 0;
        if (!c.question.isEmpty()) {
            // No declines compaction. The queued help press makes the box's Help button reach the
            // help hook once.
            dialogs.queueAnswer(MsgAnswer::No);
            dialogs.queueHelpPress();
        }
        // `save` succeeds whether or not the question was asked, and the project database's E1
        // then holds exactly the record 7|S.
        EXPECT_TRUE(RecordCommands(context, hooks()).save());
        if (c.question.isEmpty()) {
            EXPECT_TRUE(dialogs.transcript().isEmpty());
        } else {
            ASSERT_EQ(dialogs.transcript().size(), 1);
            const DialogRecord& box = dialogs.transcript().front();
            EXPECT_EQ(box.text, c.question);
            EXPECT_EQ(box.title, QStringLiteral("Speichern"));
            EXPECT_EQ(box.icon, MsgIcon::Question);
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            EXPECT_TRUE(box.help);
            EXPECT_EQ(helps, 1);
        }
        EXPECT_EQ(changed, false);
        Connection project;
        project.open(projectDb());
        EXPECT_EQ(rowsOf(project, QStringLiteral("SELECT [ID],[KEN] FROM [E1]")),
                  QStringList{QStringLiteral("7|S")});
    }
}

// A copy that fails is reported and the changes stay marked, so closing asks again.
TEST_F(Befehle, SaveThatCannotCopyKeepsTheChangedFlagAndReportsTheError) {
    addRecord(1, QStringLiteral("A"), true);
    // Removing the project's folder makes the copy to the project database fail.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("projects/P1"))).removeRecursively());
    changed = true;
    dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_FALSE(RecordCommands(context, hooks()).save());
    ASSERT_EQ(dialogs.transcript().size(), 1);
    const DialogRecord& box = dialogs.transcript().front();
    // The error box text starts with the error number and a line break.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("VB-Fehler: 76\n"))) << box.text.toStdString();
    EXPECT_EQ(box.title, QStringLiteral("Speichern"));
    EXPECT_EQ(changed, true);
    // The failed save leaves the working copy in place.
    EXPECT_TRUE(files::fileExists(workingCopy()));

    // Closing reports the failure itself: Save hands the error on.
    dialogs.clearTranscript();
    // `saveForClosing` throws `RunError` instead of showing a box, and the copy stays marked
    // changed.
    EXPECT_THROW(RecordCommands(context, hooks()).saveForClosing(), RunError);
    EXPECT_TRUE(dialogs.transcript().isEmpty());
    EXPECT_EQ(changed, true);
}

} // namespace

} // namespace talur::test
