// The start screen stays behind the input form whatever activates it (Ctrl+Tab, a click), and Ctrl+S
// saves on the main window while the input form keeps it for its OK.
#include "ShellFixture.h"

#include "input/mdiEINGABE.h"
#include "shell/MainMenu.h"
#include "shell/mdiAUTOSTART.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace talur::test {

namespace {

class StartScreenKeysTest : public ShellTest {
protected:
    // File/New in the active main window, with an identifier typed into the form.
    mdiEINGABE* newForm() {
        m_main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
        m_main->menus().action(QStringLiteral("mnuNEU"))->trigger();
        mdiEINGABE* form = m_main->inputForm();
        if (form)
            QTest::keyClicks(form->txtKEN(), QStringLiteral("TON-1"));
        return form;
    }

    QMdiSubWindow* formWindow() const {
        for (QMdiSubWindow* window : m_main->mdiArea()->subWindowList())
            if (window->widget() == m_main->inputForm())
                return window;
        return nullptr;
    }

    // The form is in front, whole, active and still at the identifier the user typed.
    void expectFormInFront(mdiEINGABE& form) {
        QMdiArea* area = m_main->mdiArea();
        QMdiSubWindow* window = formWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(area->activeSubWindow(), window);
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(window->geometry(), area->viewport()->rect());
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), window);
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).first()->widget(), m_main->startScreen());
        // What is drawn over the identifier and over the tabs' left half is the form.
        const QList<QWidget*> fields{form.txtKEN(), form.feld(QStringLiteral("txtA1"))};
        for (QWidget* field : fields) {
            const QPoint where = field->mapTo(area->viewport(), QPoint(2, 2));
            QWidget* shown = area->viewport()->childAt(where);
            EXPECT_TRUE(shown && window->isAncestorOf(shown)) << field->objectName().toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), form.txtKEN());
        EXPECT_EQ(form.txtKEN()->text(), QStringLiteral("TON-1"));
        EXPECT_TRUE(m_dialogs.transcript().isEmpty());
    }
};

TEST_F(StartScreenKeysTest, CtrlTabLeavesTheFormInFrontOfTheStartScreen) {
    ASSERT_EQ(start(), StartResult::Running);
    mdiEINGABE* form = newForm();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Tab again", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        QApplication::processEvents();
        expectFormInFront(*form);
    }
}

TEST_F(StartScreenKeysTest, AClickOnTheStartScreenLeavesTheFormInFront) {
    ASSERT_EQ(start(), StartResult::Running);
    mdiEINGABE* form = newForm();
    ASSERT_NE(form, nullptr);
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(m_main->startScreen(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 300));
        QApplication::processEvents();
        expectFormInFront(*form);
    }
    // The form still works as before: Abbrechen brings the start screen back, whole.
    m_main->discardInputForm();
    QApplication::processEvents();
    QMdiSubWindow* start = m_main->mdiArea()->activeSubWindow();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->widget(), m_main->startScreen());
    EXPECT_EQ(start->geometry(), m_main->mdiArea()->viewport()->rect());
}

TEST_F(StartScreenKeysTest, CtrlSSavesTheProjectWhenNoFormIsOpen) {
    addRecord(projectDb(), 1, QStringLiteral("A"), {}, true);
    ASSERT_EQ(start(), StartResult::Running);
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    EXPECT_EQ(m_main->menus().action(QStringLiteral("mnuSPEICHERN"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    m_main->cnnX().execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (2,'B',0)"));
    m_main->setChanged(true);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_main.get();
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(countRecords(projectDb()), 2);
    EXPECT_FALSE(m_main->changed());
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
}

// With the form open Ctrl+S is the form's OK wherever the focus is: the record is stored in the working
// copy, the project is not saved.
TEST_F(StartScreenKeysTest, CtrlSWithTheFormOpenStoresTheRecordAndSavesNothing) {
    addRecord(projectDb(), 1, QStringLiteral("A"), {}, true);
    ASSERT_EQ(start(), StartResult::Running);

    mdiEINGABE* form = newForm();
    ASSERT_NE(form, nullptr);
    // Focus outside the form (on the main window itself): neither OK nor Save.
    m_main->setFocus();
    QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_main->inputForm(), form);
    EXPECT_EQ(countRecords(projectDb()), 1);
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT count(*) FROM [E1]"), QStringList{"1"});

    const std::pair<const char*, const char*> values[] = {
        {"txtA1", "6"},   {"txtC1S", "0,75"}, {"txtC1", "0,8"}, {"txtA2", "45"}, {"txtC2S", "0,65"},
        {"txtC2", "0,7"}, {"txtE0", "0,62"},  {"txtA", "27"},   {"txtB", "-8"},  {"txtC", "-3"},
        {"txtAR", "13"},  {"txtCR", "-1"},    {"txtEBS", "0,62"}};
    for (const auto& [name, text] : values)
        form->feld(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
    form->txtKEN()->setFocus();
    QTest::keyClick(form->txtKEN(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_main->inputForm(), nullptr);
    EXPECT_EQ(rowsOf(m_main->cnnX(), "SELECT [KEN] FROM [E1] ORDER BY [ID]"), (QStringList{"A", "TON-1"}));
    EXPECT_TRUE(m_main->changed());
    EXPECT_EQ(countRecords(projectDb()), 1);
}

} // namespace

} // namespace talur::test
