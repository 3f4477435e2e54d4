// The record selection: list and preselection, the rules of the three modes, storing by record key, and
// the dialog that shows it.
#include "records/Auswahl.h"
#include "records/befehle_support.h"
#include "records/daten_support.h"
#include "records/frmAUSWAHL.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace talur::test {

namespace {

using AuswahlTest = BefehleFixture;

// Returns the identifiers in the order `entries()` gives them, which is the list order the tests
// compare against, not the key order.
QStringList identifiers(const Auswahl& auswahl) {
    QStringList list;
    for (const Auswahl::Eintrag& entry : auswahl.entries())
        list << entry.ken;
    return list;
}

QStringList selectedIdentifiers(const Auswahl& auswahl) {
    QStringList list;
    for (const Auswahl::Eintrag& entry : auswahl.entries())
        if (entry.selected)
            list << entry.ken;
    return list;
}

// Gives -1 when no entry carries `ken`, since `QStringList::indexOf` does so. The cast narrows
// `qsizetype` to the `int` that `click` takes.
int indexOf(const Auswahl& auswahl, const QString& ken) {
    return int(identifiers(auswahl).indexOf(ken));
}

// Captions are checked right after construction, without `load`: sprache 3 yields the German texts
// and sprache 1 the English ones.
TEST_F(AuswahlTest, CaptionsByModeAndLanguage) {
    const struct {
        const char* mode;
        int sprache;
        QString caption, cancel;
    } cases[] = {
        {"A", 3, QStringLiteral("Datei/Auswahl"), QStringLiteral("Abbrechen")},
        {"O", 3, QStringLiteral("Datei/Öffnen"), QStringLiteral("Abbrechen")},
        {"L", 3, QStringLiteral("Datei/Löschen"), QStringLiteral("Abbrechen")},
        {"A", 1, QStringLiteral("File/Select"), QStringLiteral("Cancel")},
        {"O", 1, QStringLiteral("File/Open"), QStringLiteral("Cancel")},
        {"L", 1, QStringLiteral("File/Delete"), QStringLiteral("Cancel")},
    };
    for (const auto& c : cases) {
        const Auswahl auswahl(context.cnnX, QString::fromLatin1(c.mode), c.sprache);
        EXPECT_EQ(auswahl.caption(), c.caption);
        EXPECT_EQ(auswahl.cancelCaption(), c.cancel);
    }
}

TEST(AuswahlPlace, AFifthFromTheLeftAndAThirdOfTheRoomBelow) {
    // Worked numbers: x = 1000 / 5 = 200 and y = (600 − 300) / 3 = 100, where 300 is the dialog
    // height. In the second case x = 10 + 1366 / 5 = 10 + 273 and y = 40 + (700 − 420) / 3 = 40 +
    // 93, with the fractions cut off.
    EXPECT_EQ(Auswahl::position(QRect(0, 0, 1000, 600), 300), QPoint(200, 100));
    EXPECT_EQ(Auswahl::position(QRect(10, 40, 1366, 700), 420), QPoint(10 + 273, 40 + 93));
}

// Open starts with the first active record in list order; Select and Delete keep every active one.
TEST_F(AuswahlTest, PreselectionByMode) {
    addRecord(1, QStringLiteral("M3"), true);
    addRecord(2, QStringLiteral("k2"), true);
    addRecord(3, QStringLiteral("L1"), false);
    // Ids run 1–4 but the list is sorted by identifier without regard to case (b9, k2, L1, M3). So
    // the first active record in list order is b9, the last one added.
    addRecord(4, QStringLiteral("b9"), true);
    const struct {
        const char* mode;
        QStringList selected;
    } cases[] = {
        {"O", {QStringLiteral("b9")}},
        {"A", {QStringLiteral("b9"), QStringLiteral("k2"), QStringLiteral("M3")}},
        {"L", {QStringLiteral("b9"), QStringLiteral("k2"), QStringLiteral("M3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case reuses the fixture's dialog log, so it is cleared first; otherwise the
        // empty-transcript check would see messages from earlier cases.
        dialogs.clearTranscript();
        Auswahl auswahl(context.cnnX, QString::fromLatin1(c.mode), 3);
        ASSERT_TRUE(auswahl.load());
        EXPECT_FALSE(auswahl.loading());
        EXPECT_EQ(identifiers(auswahl), QStringList({QStringLiteral("b9"), QStringLiteral("k2"),
                                                     QStringLiteral("L1"), QStringLiteral("M3")}));
        EXPECT_EQ(selectedIdentifiers(auswahl), c.selected);
        EXPECT_EQ(auswahl.selectedCount(), c.selected.size());
        EXPECT_TRUE(dialogs.transcript().isEmpty()); // preselection never asks
    }
}

TEST_F(AuswahlTest, OpenKeepsOneRecordWhateverIsClicked) {
    addRecord(1, QStringLiteral("A"), true);
    addRecord(2, QStringLiteral("B"), false);
    Auswahl auswahl(context.cnnX, QStringLiteral("O"), 3);
    auswahl.load();
    // In Open mode, A is preselected, so selecting B is taken back and A stays the only selection.
    auswahl.click(indexOf(auswahl, QStringLiteral("B")), true);
    EXPECT_EQ(selectedIdentifiers(auswahl), QStringList{QStringLiteral("A")});
    // Once A is deselected, nothing is selected, and B can then take its place.
    auswahl.click(indexOf(auswahl, QStringLiteral("A")), false);
    auswahl.click(indexOf(auswahl, QStringLiteral("B")), true);
    EXPECT_EQ(selectedIdentifiers(auswahl), QStringList{QStringLiteral("B")});
}

// Select: a record that was never evaluated on its own cannot join others; alone it may be chosen.
TEST_F(AuswahlTest, SelectRefusesNeverEvaluatedRecordsInASelectionOfSeveral) {
    // The fourth argument sets A1.BONEU. false means an A1 row with 0 (evaluated), std::nullopt
    // means no A1 row at all (never evaluated), and true means 1 (marked new).
    addRecord(1, QStringLiteral("EVAL"), false, false);
    addRecord(2, QStringLiteral("NIE"), false, std::nullopt);
    addRecord(3, QStringLiteral("NEU"), false, true);
    addRecord(4, QStringLiteral("ZWEI"), false, false);
    const struct {
        const char* name;
        QStringList clicks;
        int sprache;
        QStringList selected;
        QString message; // empty: none
    } cases[] = {
        {"never evaluated joins one",
         {QStringLiteral("EVAL"), QStringLiteral("NIE")},
         3,
         {QStringLiteral("EVAL")},
         QStringLiteral("Datensatz NIE muß zuerst einzeln ausgewertet werden!")},
        {"English",
         {QStringLiteral("EVAL"), QStringLiteral("NIE")},
         1,
         {QStringLiteral("EVAL")},
         QStringLiteral("File NIE has to be calculated first!")},
        {"never evaluated alone", {QStringLiteral("NIE")}, 3, {QStringLiteral("NIE")}, {}},
        {"marked new: warned but kept",
         {QStringLiteral("EVAL"), QStringLiteral("NEU")},
         3,
         {QStringLiteral("EVAL"), QStringLiteral("NEU")},
         QStringLiteral("Datensatz NEU muß zuerst einzeln ausgewertet werden!")},
        {"two evaluated",
         {QStringLiteral("EVAL"), QStringLiteral("ZWEI")},
         3,
         {QStringLiteral("EVAL"), QStringLiteral("ZWEI")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearTranscript();
        Auswahl auswahl(context.cnnX, QStringLiteral("A"), c.sprache);
        auswahl.load();
        // Clicks run in order, so EVAL is always already selected when the second record is tried.
        // That is what makes it "a selection of several".
        for (const QString& ken : c.clicks)
            auswahl.click(indexOf(auswahl, ken), true);
        EXPECT_EQ(selectedIdentifiers(auswahl), c.selected);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.transcript().isEmpty());
        } else {
            // A refusal or warning shows exactly one message, titled with the mode's caption and
            // using the exclamation icon.
            ASSERT_EQ(dialogs.transcript().size(), 1);
            EXPECT_EQ(dialogs.transcript().front().text, c.message);
            EXPECT_EQ(dialogs.transcript().front().title, auswahl.caption());
            EXPECT_EQ(dialogs.transcript().front().icon, MsgIcon::Exclamation);
        }
    }
}

TEST_F(AuswahlTest, TooltipIsTheCommentOfTheEntryClickedLast) {
    // Record B gets no comment, so its KOM is NULL, and the tooltip after clicking it is an empty
    // QString.
    addRecord(1, QStringLiteral("A"), false, false, QStringLiteral("Ton, steif"));
    addRecord(2, QStringLiteral("B"), false, false);
    Auswahl auswahl(context.cnnX, QStringLiteral("L"), 3);
    auswahl.load();
    // Indexes 0 and 1 are A and B, because the list is sorted by identifier.
    auswahl.click(0, true);
    EXPECT_EQ(auswahl.toolTip(), QStringLiteral("Ton, steif"));
    auswahl.click(1, true);
    EXPECT_EQ(auswahl.toolTip(), QString());
}

// The list and the engine order identifiers differently ("B2" < "_x" < "a1" by code); storing goes by key.
TEST_F(AuswahlTest, StoringFollowsTheRecordKeysNotTheListPositions) {
    addRecord(1, QStringLiteral("a1"), true);
    addRecord(2, QStringLiteral("B2"), false);
    addRecord(3, QStringLiteral("_x"), false);
    addRecord(4, QString(), false);             // no identifier: listed, and stored like the others
    // Key 0 is active and stays `True` in the result. This shows `store` writes only the listed
    // rows.
    addRecord(0, QStringLiteral("NULL"), true); // key 0: never listed, never touched
    Auswahl auswahl(context.cnnX, QStringLiteral("A"), 3);
    auswahl.load();
    // The list order puts the empty identifier first, then "_x", "a1", "B2". Comparing by code
    // would give "B2", "_x", "a1" instead, so list positions and engine rows do not line up.
    EXPECT_EQ(identifiers(auswahl),
              QStringList({QString(), QStringLiteral("_x"), QStringLiteral("a1"), QStringLiteral("B2")}));
    auswahl.click(indexOf(auswahl, QStringLiteral("a1")), false);
    auswahl.click(indexOf(auswahl, QStringLiteral("B2")), true);
    auswahl.click(indexOf(auswahl, QStringLiteral("_x")), true);
    ASSERT_TRUE(auswahl.store());
    // Expected: 1 (a1) deselected becomes False, 2 and 3 selected become True, and 4 (no
    // identifier, never clicked) becomes False.
    EXPECT_EQ(rows(QStringLiteral("SELECT [ID],[AKT] FROM [E1] ORDER BY [ID]")),
              QStringList({QStringLiteral("0|True"), QStringLiteral("1|False"), QStringLiteral("2|True"),
                           QStringLiteral("3|True"), QStringLiteral("4|False")}));
}

TEST_F(AuswahlTest, EmptyProjectShowsNothingAndStoresNothing) {
    Auswahl auswahl(context.cnnX, QStringLiteral("A"), 3);
    EXPECT_TRUE(auswahl.load());
    EXPECT_TRUE(auswahl.entries().empty());
    // With no rows, `store` still reports success and shows no dialog.
    EXPECT_TRUE(auswahl.store());
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

// A row that cannot be stored is reported; the rows after it are stored all the same.
TEST_F(AuswahlTest, FailingRowIsReportedAndTheOthersAreStored) {
    addRecord(1, QStringLiteral("A"), false);
    addRecord(2, QStringLiteral("B"), false);
    addRecord(3, QStringLiteral("C"), false);
    // The trigger aborts every UPDATE of row 2, which makes storing B fail while A and C are
    // updated.
    context.cnnX.execute(QStringLiteral("CREATE TRIGGER [NO_B] BEFORE UPDATE ON [E1] WHEN OLD.[ID]=2 "
                                        "BEGIN SELECT RAISE(ABORT,'gesperrt'); END"));
    Auswahl auswahl(context.cnnX, QStringLiteral("L"), 3);
    auswahl.load();
    for (int i = 0; i < 3; ++i)
        auswahl.click(i, true);
    // `store` still returns true. The failure only shows up as a single "VB-Error: " message
    // titled with the Delete caption.
    EXPECT_TRUE(auswahl.store());
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_TRUE(dialogs.transcript().front().text.startsWith(QStringLiteral("VB-Error: ")));
    EXPECT_EQ(dialogs.transcript().front().title, QStringLiteral("Datei/Löschen"));
    // B stays inactive because its update was aborted. A and C are active even though they come
    // before and after the failing row.
    EXPECT_EQ(activeIdentifiers(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
}

// The dialog: Arial 11.25, a fixed border, Enter for OK and Escape for Abbrechen even in the list.
TEST_F(AuswahlTest, DialogTakesEnterAndEscapeAndShowsTheRulesResult) {
    // A starts active, so the Open dialog preselects item 0, and that selection carries over into
    // the Delete dialog.
    addRecord(1, QStringLiteral("A"), true, false, QStringLiteral("erster"));
    addRecord(2, QStringLiteral("B"), false, false);
    const QRect owner(0, 0, 1366, 700);
    {
        frmAUSWAHL dialog(context.cnnX, QStringLiteral("O"), 1, owner);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File/Open"));
        EXPECT_EQ(dialog.cmdABBRECHEN()->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(dialog.font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(dialog.font().pointSizeF(), 11.25);
        // Equal minimum and maximum sizes are how the fixed border shows up in the widget.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        // The dialog places itself with the same rule `Auswahl::position` computes, from the owner
        // rect and its own height.
        EXPECT_EQ(dialog.pos(), Auswahl::position(owner, dialog.height()));
        EXPECT_TRUE(dialog.lstKEN()->item(0)->isSelected());
        // Clicking B in Open mode is undone: one record only.
        const QRect itemB = dialog.lstKEN()->visualItemRect(dialog.lstKEN()->item(1));
        dialog.show();
        QTest::mouseClick(dialog.lstKEN()->viewport(), Qt::LeftButton, {}, itemB.center());
        EXPECT_TRUE(dialog.lstKEN()->item(0)->isSelected());
        EXPECT_FALSE(dialog.lstKEN()->item(1)->isSelected());
        // Escape goes to the list itself, not the dialog. The tag stays the German "Abbrechen"
        // even in English, so callers compare tags, not button texts.
        QTest::keyClick(dialog.lstKEN(), Qt::Key_Escape);
        EXPECT_EQ(dialog.tag(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        // Delete mode keeps A preselected and lets B join it. Pressing Return in the list then
        // confirms and stores both.
        frmAUSWAHL dialog(context.cnnX, QStringLiteral("L"), 3, owner);
        EXPECT_EQ(dialog.cmdABBRECHEN()->text(), QStringLiteral("Abbrechen"));
        dialog.show();
        const QRect itemB = dialog.lstKEN()->visualItemRect(dialog.lstKEN()->item(1));
        QTest::mouseClick(dialog.lstKEN()->viewport(), Qt::LeftButton, {}, itemB.center());
        EXPECT_TRUE(dialog.lstKEN()->item(1)->isSelected());
        QTest::keyClick(dialog.lstKEN(), Qt::Key_Return);
        EXPECT_EQ(dialog.tag(), QStringLiteral("OK"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Checked after both dialogs are destroyed. A was active from the start, and B became active
    // only through the OK of the Delete dialog; the cancelled Open dialog stored nothing.
    EXPECT_EQ(activeIdentifiers(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(AuswahlTest, DialogInAnEmptyProjectStillReportsOk) {
    // With no records the list is empty, and OK still sets the tag "OK".
    frmAUSWAHL dialog(context.cnnX, QStringLiteral("A"), 3, QRect(0, 0, 1366, 700));
    EXPECT_EQ(dialog.lstKEN()->count(), 0);
    dialog.cmdOK()->click();
    EXPECT_EQ(dialog.tag(), QStringLiteral("OK"));
}

} // namespace

} // namespace talur::test
