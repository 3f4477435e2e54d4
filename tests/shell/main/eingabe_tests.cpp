// The input form in the main window: File/New, the command panels OK and Abbrechen, Ctrl+S, and a record's
// whole road from File/New through the evaluation to the saved project database.
#include "ShellFixture.h"

#include "input/clsFLX.h"
#include "input/mdiEINGABE.h"
#include "page/mdiSEITE1.h"
#include "platform/grid/GridControl.h"
#include "shell/MainMenu.h"
#include "shell/StatusPanels.h"
#include "app/admin/DemoProject.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace talur::test {

namespace {

// The menus switched off while the input form is open. formMenuStates reads them in this order.
const char* const kFormMenus[] = {"mnuDATEI", "mnuAUSWERTEN", "mnuEXTRAS"};

class InputFormTest : public ShellTest {
protected:

    // Triggers the File/New action as the menu would. The result is null when no form came up.
    mdiEINGABE* fileNew() {
        m_main->menus().action(QStringLiteral("mnuNEU"))->trigger();
        return m_main->inputForm();
    }

    // A short record: identifier, comment and the parameters the evaluation needs; no stresses.
    static void fill(mdiEINGABE& form, const QString& ken) {
        // The field values are written with decimal commas.
        form.txtKEN()->setText(ken);
        form.txtKOM()->setText(QStringLiteral("Schluff"));
        const std::pair<const char*, const char*> values[] = {
            {"txtA1", "6"},   {"txtC1S", "0,75"}, {"txtC1", "0,8"},  {"txtA2", "45"}, {"txtC2S", "0,65"},
            {"txtC2", "0,7"}, {"txtE0", "0,62"},  {"txtA", "27"},    {"txtB", "-8"},  {"txtC", "-3"},
            {"txtAR", "13"},  {"txtCR", "-1"},    {"txtEBS", "0,62"}};
        // feld finds a form field by its name, so the table can reach fields that have no accessor
        // of their own.
        for (const auto& [name, text] : values)
            form.feld(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
    }

    // Lists the visible command panels from kFirstCommand through kCount inclusive. With the form
    // open, only 8 (OK) and 9 (Abbrechen) are expected.
    std::vector<int> visiblePanels() const {
        std::vector<int> panels;
        for (int index = StatusPanels::kFirstCommand; index <= StatusPanels::kCount; ++index)
            if (!m_main->stbMAIN().panel(index)->isHidden())
                panels.push_back(index);
        return panels;
    }

    std::vector<bool> formMenuStates() const {
        std::vector<bool> states;
        for (const char* name : kFormMenus)
            states.push_back(m_main->menus().isEnabled(QString::fromLatin1(name)));
        return states;
    }
};

TEST_F(InputFormTest, FileNewShowsTheEmptyFormWithItsCommandPanelsAndTheMenusOff) {
    // One active demo record, so panel 6 shows its identifier TON-W1 before File/New.
    addDemoRecords({true});
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), "TON-W1");
    mdiEINGABE* form = fileNew();
    ASSERT_NE(form, nullptr);
    QMdiSubWindow* window = m_main->mdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->widget(), form);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(form->txtKEN()->text(), "");
    // SIBK comes pre-filled with 0,1 on the empty form. The saved E2 row later shows this default
    // too.
    EXPECT_EQ(form->feld("txtSIBK")->text(), "0,1");
    // While a new record is edited, the record panel shows "-" with no tooltip.
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), "-");
    EXPECT_EQ(m_main->stbMAIN().panel(6)->toolTip(), "");
    EXPECT_EQ(visiblePanels(), (std::vector<int>{8, 9}));
    EXPECT_EQ(m_main->stbMAIN().panel(8)->text(), "OK");
    EXPECT_EQ(m_main->stbMAIN().panel(9)->text(), "Abbrechen");
    EXPECT_EQ(formMenuStates(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

TEST_F(InputFormTest, CancelPanelDiscardsTheFormAndGivesTheMenusBack) {
    addDemoRecords({true});
    ASSERT_EQ(start(), StartResult::Running);
    mdiEINGABE* form = fileNew();
    ASSERT_NE(form, nullptr);
    fill(*form, QStringLiteral("NEU"));
    // Panel 9 is Abbrechen. Clicking it drops the typed record without storing it.
    m_main->panelClick(9);
    EXPECT_EQ(m_main->inputForm(), nullptr);
    EXPECT_TRUE(visiblePanels().empty());
    EXPECT_EQ(formMenuStates(), (std::vector<bool>{true, true, true}));
    // The panel is raised again after its click.
    EXPECT_EQ(m_main->stbMAIN().panel(9)->bevel(), StatusPanel::Bevel::Raised);
    // E1 still holds only the demo record, and the changed flag stays off.
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [ID],[KEN] FROM [E1]"), QStringList{"1|TON-W1"});
    EXPECT_FALSE(m_main->changed());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InputFormTest, OkPanelStoresTheRecordAsTheOnlyActiveOneAndClosesTheForm) {
    const struct {
        const char* name;
        std::vector<bool> records;
        const char* ken;
        QStringList e1;
    } cases[] = {
        {"empty project", {}, "NEU", {"1|NEU|True"}},
        {"after two records", {true, true}, "NEU", {"1|TON-W1|False", "2|TON-S1|False", "3|NEU|True"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fixture per case, with the transcript cleared so messageTexts sees only this case.
        SetUp();
        m_dialogs.clearTranscript();
        addDemoRecords(c.records);
        ASSERT_EQ(start(), StartResult::Running);
        mdiEINGABE* form = fileNew();
        ASSERT_NE(form, nullptr);
        fill(*form, QString::fromUtf8(c.ken));
        // Panel 8 is OK: the record is stored and the form closes.
        m_main->panelClick(8);
        EXPECT_EQ(m_main->inputForm(), nullptr);
        EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]"), c.e1);
        EXPECT_TRUE(m_main->changed());
        // The record panel takes the new identifier, with the comment as its tooltip.
        EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QString::fromUtf8(c.ken));
        EXPECT_EQ(m_main->stbMAIN().panel(6)->toolTip(), "Schluff");
        EXPECT_TRUE(visiblePanels().empty());
        EXPECT_EQ(m_main->stbMAIN().panel(8)->bevel(), StatusPanel::Bevel::Raised);
        EXPECT_EQ(formMenuStates(), (std::vector<bool>{true, true, true}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
        // The project is now changed, so quitting asks the save question. No discards the change.
        m_dialogs.queueAnswer(MsgAnswer::No);
        m_main->mnuBEENDEN_Click();
    }
}

TEST_F(InputFormTest, OkDeclinedOrRefusedKeepsTheFormOpenAndNothingChanges) {
    const struct {
        const char* name;
        const char* ken;
        MsgAnswer answer;
        const char* message;
    } cases[] = {
        {"existing identifier, No", "ton-s1", MsgAnswer::No,
         "Soll der vorhandene Datensatz TON-S1 überschrieben werden?\nDer Datensatz behält seine Kennzeichnung "
         "TON-S1 in dieser Schreibweise; die Schreibweise ton-s1 wird nicht übernommen."},
        {"too long", "SCHLUFF-12", MsgAnswer::Ok,
         "Die Datensatzkennzeichnung SCHLUFF-12 ist zu lang: höchstens 8 Zeichen sind erlaubt!"},
        {"blank", "  ", MsgAnswer::Ok, "Datensatzkennzeichnung fehlt!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_dialogs.clearTranscript();
        // Two records, the first active. The rows checked below must come out exactly like this.
        addDemoRecords({true, false});
        ASSERT_EQ(start(), StartResult::Running);
        mdiEINGABE* form = fileNew();
        ASSERT_NE(form, nullptr);
        fill(*form, QString::fromUtf8(c.ken));
        m_dialogs.queueAnswer(c.answer);
        m_main->panelClick(8);
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(m_main->inputForm(), form);
        EXPECT_EQ(visiblePanels(), (std::vector<int>{8, 9}));
        EXPECT_EQ(formMenuStates(), (std::vector<bool>{false, false, false}));
        EXPECT_FALSE(m_main->changed());
        EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]"),
                  (QStringList{"1|TON-W1|True", "2|TON-S1|False"}));
        // E2 still has its two rows, so no refused store writes parameters.
        EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT count(*) FROM [E2]"), QStringList{"2"});
        // Abbrechen closes the form. Nothing was changed, so the quit asks nothing.
        m_main->panelClick(9);
        m_main->mnuBEENDEN_Click();
    }
}

// The entry point of File/Open: the form loaded with one record, the record panel refreshed.
TEST_F(InputFormTest, FormShownForARecordHoldsItsValuesAndStoresUnderItsKey) {
    // The second record is the active one, and it is opened by its ID.
    addDemoRecords({false, true});
    ASSERT_EQ(start(), StartResult::Running);
    mdiEINGABE* form = m_main->showInputForm(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(m_main->inputForm(), form);
    EXPECT_EQ(form->txtKEN()->text(), "TON-S1");
    EXPECT_EQ(form->txtKOM()->text(), "Steifer Ton, Bohrung B2, 8,0 m");
    EXPECT_EQ(form->feld("txtA2")->text(), "45");
    EXPECT_EQ(form->cboSIMAX()->currentText(), "2");
    // The grid has one more row than the record's stresses: E3 holds 2 for ID 2 (checked below),
    // giving 3 rows.
    EXPECT_EQ(form->msgFLX()->rows(), 3);
    EXPECT_EQ(form->msgFLX()->text(2, 1), "1,60"); // as the column shows a typed stress
    // One grid row per V1 row of the record (19) below the fixed rows.
    EXPECT_EQ(form->msgVER()->rows(), form->msgVER()->fixedRows() + 19); // the record's oedometer test
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), "TON-S1");
    EXPECT_EQ(visiblePanels(), (std::vector<int>{8, 9}));
    EXPECT_EQ(formMenuStates(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Stored unchanged: the overwrite question, then the same key.
    form->feld("txtA2")->setText("50");
    // Yes to the overwrite question. The store keeps ID 2 and the record stays active.
    m_dialogs.queueAnswer(MsgAnswer::Yes);
    m_main->panelClick(8);
    EXPECT_EQ(messageTexts(), QStringList{"Soll der vorhandene Datensatz TON-S1 überschrieben werden?"});
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]"),
              (QStringList{"1|TON-W1|False", "2|TON-S1|True"}));
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [A2] FROM [E2] WHERE [ID]=2"), QStringList{"50"});
    // E3 and V1 rows of record 2 survive the overwrite unchanged in number.
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT count(*) FROM [E3] WHERE [ID]=2"), QStringList{"2"});
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT count(*) FROM [V1] WHERE [ID]=2"), QStringList{"19"});
}

TEST_F(InputFormTest, CtrlSInTheFormStoresLikeTheOkPanel) {
    ASSERT_EQ(start(), StartResult::Running);
    mdiEINGABE* form = fileNew();
    ASSERT_NE(form, nullptr);
    fill(*form, QStringLiteral("K1"));
    // Ctrl+S is sent to a field inside the form, not to the main window.
    QTest::keyClick(form->feld("txtA1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_main->inputForm(), nullptr);
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [ID],[KEN],[AKT] FROM [E1]"), QStringList{"1|K1|True"});
    EXPECT_TRUE(m_main->changed());
}

// File/New, a record typed as a user types it, Ctrl+S, Evaluate/Recompute, saving: the project database then
// holds that record and nothing else.
TEST_F(InputFormTest, RecordTypedStoredEvaluatedAndSavedReachesTheProjectDatabase) {
    ASSERT_EQ(start(), StartResult::Running);
    // A real active window is needed for the mouse clicks and keyboard focus below.
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    mdiEINGABE* form = fileNew();
    ASSERT_NE(form, nullptr);
    // Lets the new form lay out and show before fields are clicked.
    QApplication::processEvents();

    // Brings the field's tab to the front so the field can take the click. It then selects all
    // text so the typed value replaces any default.
    const auto type = [&](const char* name, const char* text) {
        QLineEdit* field = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        for (int i = 0; i < form->SSTab()->count(); ++i)
            if (form->SSTab()->widget(i)->isAncestorOf(field))
                form->SSTab()->setCurrentIndex(i);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    };
    type("txtKEN", "U-TON");
    type("txtKOM", "Ton, Bohrung B7");
    const std::pair<const char*, const char*> stiffness[] = {
        {"txtA1", "6"},     {"txtC1S", "0,75"}, {"txtC1", "0,8"}, {"txtA2", "45"},
        {"txtC2S", "0,65"}, {"txtC2", "0,7"},   {"txtE0", "0,62"}};
    for (const auto& [name, text] : stiffness)
        type(name, text);
    form->cboSIMAX()->setCurrentIndex(form->cboSIMAX()->findText(QStringLiteral("2")));
    const std::pair<const char*, const char*> mohr[] = {{"txtA", "27"},  {"txtB", "-8"},  {"txtC", "-3"},
                                                        {"txtAR", "13"}, {"txtCR", "-1"}, {"txtEBS", "0,62"}};
    for (const auto& [name, text] : mohr)
        type(name, text);

    // Tab 2 holds the stress grid. cmdH switches the grid on, as the following check requires.
    form->SSTab()->setCurrentIndex(2);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdH")), Qt::LeftButton);
    GridControl& grid = *form->msgFLX();
    ASSERT_TRUE(grid.enabled());
    const QStringList stresses{QStringLiteral("0,4"), QStringLiteral("1"), QStringLiteral("1,6")};
    // For each stress, the cursor goes to the last grid row, column 1. The first character is sent
    // to the table, which opens the txtFLX editor with it. The rest is typed into txtFLX, and
    // Return commits it. Example: "1,6" is sent as "1" then ",6" and shown as "1,60".
    for (int i = 0; i < stresses.size(); ++i) {
        if (i > 0) {
            // Before the second and third stress a Return goes to the table. With the fixed row,
            // three stresses end up in 4 rows.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(grid.table(), &enter);
        }
        grid.setRow(grid.rows() - 1);
        grid.setCol(1);
        // The event carries only the typed character, with no key code, as text input that starts
        // editing.
        QKeyEvent first(QEvent::KeyPress, 0, Qt::NoModifier, stresses[i].left(1));
        QApplication::sendEvent(grid.table(), &first);
        QTest::keyClicks(form->txtFLX(), stresses[i].mid(1));
        QTest::keyClick(form->txtFLX(), Qt::Key_Return);
    }
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(3, 1), "1,60");

    // Ctrl+S goes to whatever widget has the focus after the grid entry, and must still store like
    // the OK panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(m_main->inputForm(), nullptr) << messageTexts().join('\n').toStdString();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    // The Evaluate menu is opened and closed before Recompute is triggered, following a user's way
    // through that menu.
    QMenu* evaluate = m_main->menus().menu(QStringLiteral("mnuAUSWERTEN"));
    evaluate->popup(QPoint(0, 0));
    evaluate->hide();
    m_main->menus().action(QStringLiteral("mnuNEUBERECHNEN"))->trigger();
    // Recompute opens the page with the stored record U-TON.
    ASSERT_NE(m_main->page(), nullptr);
    EXPECT_EQ(m_main->page()->seite().daten().KEN, "U-TON");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    // Saving copies the working copy over the project database and clears the changed flag.
    m_main->saveWorkingCopy();
    EXPECT_FALSE(m_main->changed());
    EXPECT_EQ(rowsOf(projectDb(), "SELECT [ID],[KEN],[KOM],[AKT] FROM [E1]"),
              QStringList{"1|U-TON|Ton, Bohrung B7|True"});
    // The values not typed come from the form's defaults, such as SIBK 0,1, SIA 0,01 and N 100.
    EXPECT_EQ(
        rowsOf(projectDb(), "SELECT [ID],[A1],[C1S],[C1],[A2],[C2S],[C2],[SIBK],[SI0],[E0],[SIA],[SIMAX],[N],"
                            "[A],[B],[C],[AR],[CR],[SIBS],[EBS],[SI1],[SI2] FROM [E2]"),
        QStringList{"1|6|0,75|0,8|45|0,65|0,7|0,1|0,1|0,62|0,01|2|100|27|-8|-3|13|-1|0,1|0,62|0,1|0,4"});
    // The three stresses are stored under I1 0 to 2, in the order they were entered.
    EXPECT_EQ(rowsOf(projectDb(), "SELECT [ID],[I1],[SIV] FROM [E3] ORDER BY [I1]"),
              (QStringList{"1|0|0,4", "1|1|1", "1|2|1,6"}));
    // The evaluation's own rows belong to the same record; no other key appears anywhere.
    for (const char* table : {"E1", "E2", "E3", "A1", "G0"})
        EXPECT_EQ(rowsOf(projectDb(), QStringLiteral("SELECT DISTINCT [ID] FROM [%1]").arg(table)),
                  QStringList{"1"})
            << table;
}

} // namespace
} // namespace talur::test
