// The evaluation menu in the main window: item states, compute and recompute with the output page in the
// MDI area, its command panels, the progress bar, the lock while loading and closing the page.
#include "ShellFixture.h"

#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"
#include "shell/MainMenu.h"
#include "shell/StatusPanels.h"
#include "app/admin/DemoProject.h"
#include "shell/mdiAUTOSTART.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>

namespace talur::test {

namespace {

// The item names in the order itemStates reports them, which is also the order of every
// Case::states vector below; reordering one without the other shifts each expected state by a
// position.
const char* const kEvaluationItems[] = {"mnuEINGABEGRAFIK", "mnuBERECHNEN", "mnuMBERECHNEN", "mnuFBERECHNEN",
                                        "mnuNEUBERECHNEN"};

// Fixture over ShellTest that seeds the project database, then drives the evaluation menu and
// reads back the MDI pages and status panels. addRecords runs before start(); the other helpers
// read m_main, so they need start() to have returned Running.
class EvaluationTest : public ShellTest {
protected:
    // The demo records (TON-W1, TON-S1, SAND-D1) with the given ones active; evaluated ones get an A1
    // row with BONEU false.
    void addRecords(const std::vector<bool>& active, const std::vector<bool>& evaluated = {}) {
        addDemoRecords(active);
        Connection project;
        project.open(projectDb());
        // The ID is the 1-based position in evaluated, so {false, true} inserts one A1 row with ID
        // 2 and nothing for ID 1; the vector may be shorter than active.
        int id = 0;
        for (bool isEvaluated : evaluated) {
            ++id;
            if (isEvaluated)
                project.execute(QStringLiteral("INSERT INTO [A1] ([ID],[BONEU]) VALUES (%1, 0)").arg(id));
        }
    }

    // Opens and closes "&Auswerten" as the user would.
    void openEvaluationMenu() {
        QMenu* menu = m_main->menus().menu(QStringLiteral("mnuAUSWERTEN"));
        // Popping the menu up is what makes the main window re-check its items (and, as the test
        // below shows, write the A1 row); hiding it at once keeps no popup open for the next
        // steps.
        menu->popup(QPoint(0, 0));
        menu->hide();
    }

    std::vector<bool> itemStates() const {
        // One entry per kEvaluationItems name, in that order, so it compares directly with
        // Case::states.
        std::vector<bool> states;
        for (const char* name : kEvaluationItems)
            states.push_back(m_main->menus().isEnabled(QString::fromLatin1(name)));
        return states;
    }

    void choose(const char* item) { m_main->menus().action(QString::fromLatin1(item))->trigger(); }

    QProgressBar* progressBar() const {
        // Looked up by object name below the MDI area; if it is absent this returns null and the
        // connect calls in the tests get no sender.
        return m_main->mdiArea()->findChild<QProgressBar*>(QStringLiteral("pgbBERECHNEN"));
    }

    // Sub-windows of the MDI area that hold an output page and are not on their way out.
    int openPages() const {
        // Flushing deferred deletes first drops pages closed through deleteLater from
        // subWindowList, and the visibility check skips any that are hidden but still listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        for (QMdiSubWindow* window : m_main->mdiArea()->subWindowList())
            if (qobject_cast<mdiSEITE1*>(window->widget()) && window->isVisible())
                ++count;
        return count;
    }

    std::vector<int> visiblePanels() const {
        std::vector<int> panels;
        // The loop includes kCount itself; the tests expect indices 10 to 15 when a page is open.
        for (int index = StatusPanels::kFirstCommand; index <= StatusPanels::kCount; ++index)
            if (!m_main->stbMAIN().panel(index)->isHidden())
                panels.push_back(index);
        return panels;
    }

    // A single never-evaluated active record, recomputed: the page of TON-W1 is shown.
    void showPageOfOneRecord() {
        // Only TON-W1 is active and A1 is empty, so "&Neuberechnen" is the one enabled item.
        addRecords({true, false});
        ASSERT_EQ(start(), StartResult::Running);
        openEvaluationMenu();
        choose("mnuNEUBERECHNEN");
        ASSERT_NE(m_main->page(), nullptr);
    }
};

TEST_F(EvaluationTest, MenuStatesFollowTheActiveRecords) {
    struct Case {
        const char* name;
        std::vector<bool> active;
        std::vector<bool> evaluated;
        // States are listed in kEvaluationItems order. "none active" and "two active" disable
        // every item even when A1 rows exist. Only a single active record enables anything, and
        // "&Berechnen" only when that record has an A1 row.
        std::vector<bool> states; // Eingabegrafik, Berechnen, MBerechnen, FBerechnen, Neuberechnen
    } cases[] = {
        {"none active", {false, false}, {true, true}, {false, false, false, false, false}},
        {"one never evaluated", {false, true}, {}, {false, false, false, false, true}},
        {"one evaluated", {false, true}, {false, true}, {false, true, false, false, true}},
        {"two active", {true, true, false}, {true, true}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, so every case starts from the fixture's initial folders.
        // mnuBEENDEN_Click at the end of the loop ends that case's run before the next start().
        SetUp();
        addRecords(c.active, c.evaluated);
        ASSERT_EQ(start(), StartResult::Running);
        openEvaluationMenu();
        EXPECT_EQ(itemStates(), c.states);
        // Opening the menu alone leaves no busy cursor and no changed flag, although it writes to
        // the working copy.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(m_main->changed());
        m_main->mnuBEENDEN_Click();
    }
    // Messages from all cases are checked together once the loop is done.
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

TEST_F(EvaluationTest, OpeningTheMenuGivesANeverEvaluatedRecordItsStateRowInTheWorkingCopy) {
    addRecords({false, true});
    ASSERT_EQ(start(), StartResult::Running);
    openEvaluationMenu();
    Recordset a1;
    // Read through cnnX, the working copy: only the active record 2, which had no A1 row, gets
    // one, with BONEU true.
    a1.open(QStringLiteral("SELECT [ID],[BONEU] FROM [A1]"), m_main->cnnX());
    ASSERT_FALSE(a1.eof());
    EXPECT_EQ(a1.value(QStringLiteral("ID")).toInt32(), 2);
    EXPECT_TRUE(a1.value(QStringLiteral("BONEU")).toBool());
    EXPECT_EQ(a1.recordCount(), 1);
}

TEST_F(EvaluationTest, RecomputeShowsTheMaximisedPageWithItsPanelsAndSetsTheChangedFlag) {
    addRecords({true, false});
    ASSERT_EQ(start(), StartResult::Running);
    std::vector<int> progress;
    // Records every value the bar takes during the recompute, including the final reset.
    QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int value) { progress.push_back(value); });
    openEvaluationMenu();
    // The record was never evaluated, so only "&Neuberechnen" can start it.
    EXPECT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuBERECHNEN")));
    choose("mnuNEUBERECHNEN");

    mdiSEITE1* page = m_main->page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->seite().daten().KEN, QStringLiteral("TON-W1"));
    QMdiSubWindow* window = m_main->mdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->widget(), page);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(openPages(), 1);

    // All six command panels show and are raised while the page is active.
    EXPECT_EQ(visiblePanels(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    for (int index = 10; index <= 15; ++index)
        EXPECT_EQ(m_main->stbMAIN().panel(index)->bevel(), StatusPanel::Bevel::Raised) << index;
    EXPECT_TRUE(m_main->changed());
    // "&Datei" is shut while a page is open, "&Extras" stays available.
    EXPECT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuEXTRAS")));

    // The start screen's bar went through the page's steps and is hidden and empty again.
    ASSERT_FALSE(progress.empty());
    // The value 50 and the value 100 each have to occur somewhere; order is not checked, only that
    // the last value is 0.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 50), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 100), progress.end());
    EXPECT_EQ(progress.back(), 0);
    EXPECT_FALSE(m_main->startScreen()->progressShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    // Evaluated now: "&Berechnen" becomes available.
    openEvaluationMenu();
    // The same states as the "one evaluated" case: the recompute gave TON-W1 its evaluation.
    EXPECT_EQ(itemStates(), (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(EvaluationTest, ComputeReplacesTheOpenPageWithANewOne) {
    showPageOfOneRecord();
    // A QPointer turns null when its page is deleted, so isNull below shows the page was replaced
    // rather than reused.
    QPointer<mdiSEITE1> first = m_main->page();
    // Cleared so that the check below shows compute itself sets the flag again.
    m_main->setChanged(false);
    openEvaluationMenu();
    choose("mnuBERECHNEN");
    EXPECT_EQ(openPages(), 1);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(m_main->page(), nullptr);
    EXPECT_EQ(m_main->page()->seite().daten().KEN, QStringLiteral("TON-W1"));
    EXPECT_TRUE(m_main->changed());
    EXPECT_EQ(visiblePanels(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

TEST_F(EvaluationTest, DisabledComputeDoesNothing) {
    addRecords({true});
    ASSERT_EQ(start(), StartResult::Running);
    openEvaluationMenu(); // never evaluated: "&Berechnen" is disabled
    // Triggering a disabled QAction does not activate it, so no page, panel or changed flag may
    // appear.
    choose("mnuBERECHNEN");
    EXPECT_EQ(m_main->page(), nullptr);
    EXPECT_FALSE(m_main->changed());
    EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(EvaluationTest, MainWindowIsLockedWhileThePageLoads) {
    addRecords({true});
    ASSERT_EQ(start(), StartResult::Running);
    // Each flag starts opposite to what is expected, so a callback that never runs cannot pass the
    // checks; seen limits the capture to one call.
    bool seen = false, menuEnabled = true, panelsEnabled = true, locked = false, closed = true;
    QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int value) {
        // Only the first time the bar reaches 50 is used, taken as a moment while the page is
        // still loading.
        if (value != 50 || seen)
            return;
        seen = true;
        menuEnabled = m_main->menuBar()->isEnabled();
        panelsEnabled = m_main->stbMAIN().isEnabled();
        locked = m_main->locked();
        closed = m_main->close(); // closing now would pull the database from under the page
    });
    openEvaluationMenu();
    choose("mnuNEUBERECHNEN");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(menuEnabled);
    EXPECT_FALSE(panelsEnabled);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(closed);
    EXPECT_NE(m_main->page(), nullptr);
    EXPECT_TRUE(m_main->menuBar()->isEnabled());
    EXPECT_TRUE(m_main->stbMAIN().isEnabled());
    EXPECT_FALSE(m_main->locked());
    // Afterwards the window closes as always: it asks about the changes.
    m_dialogs.queueAnswer(MsgAnswer::No);
    EXPECT_TRUE(m_main->close());
}

TEST_F(EvaluationTest, PageKeysClickThePanelsAndEscapeClosesThePage) {
    showPageOfOneRecord();
    mdiSEITE1* page = m_main->page();
    std::vector<int> clicked;
    // The five panel commands are replaced with recorders. In the order sent below, Ctrl+S, P, C,
    // W and A each have to reach panels 10 to 14.
    for (int index : {10, 11, 12, 13, 14})
        m_main->setPanelCommand(index, [&clicked, index] { clicked.push_back(index); });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_S, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}};
    for (const auto& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
        // sendEvent delivers at once, so clicked is complete when it is checked.
        QApplication::sendEvent(page, &press);
    }
    EXPECT_EQ(clicked, (std::vector<int>{10, 11, 12, 13, 14}));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape does what the close panel does in the last test: page gone, panels hidden, menus
    // back, start screen shown.
    QApplication::sendEvent(page, &escape);
    EXPECT_EQ(m_main->page(), nullptr);
    EXPECT_EQ(openPages(), 0);
    EXPECT_TRUE(visiblePanels().empty());
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuEXTRAS")));
    EXPECT_TRUE(m_main->startScreen()->isVisible());
    EXPECT_TRUE(m_main->changed()); // closing the page keeps the evaluation's changes unsaved
}

TEST_F(EvaluationTest, ActivatingThePageHidesTheAutoCadPanel) {
    showPageOfOneRecord();
    QMdiSubWindow* pageWindow = m_main->mdiArea()->activeSubWindow();
    ASSERT_NE(pageWindow, nullptr);
    auto* other = new QWidget;
    // A plain second sub-window, so the page's window can lose activation and get it back.
    QMdiSubWindow* otherWindow = m_main->mdiArea()->addSubWindow(other);
    otherWindow->show();
    m_main->mdiArea()->setActiveSubWindow(otherWindow);
    // Activating another window leaves the six panels as they were.
    EXPECT_EQ(visiblePanels(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    m_main->mdiArea()->setActiveSubWindow(pageWindow);
    // Reactivating the page hides panel 14 and keeps the others.
    EXPECT_EQ(visiblePanels(), (std::vector<int>{10, 11, 12, 13, 15}));
}

TEST_F(EvaluationTest, TheViewMenuAndItsKeysZoomThePageAndTheChoiceOutlivesThePage) {
    showPageOfOneRecord();
    // A real size and an active window give the page a viewport to fit into for the containment
    // check below.
    m_main->resize(1000, 700);
    QApplication::setActiveWindow(m_main.get());
    QApplication::processEvents();
    mdiSEITE1* page = m_main->page();
    // A first page opens at true size with "mnuSEITE100" checked.
    EXPECT_EQ(page->ansicht(), Seitenansicht::Original);
    EXPECT_TRUE(m_main->menus().action(QStringLiteral("mnuSEITE100"))->isChecked());

    choose("mnuSEITENBREITE");
    EXPECT_EQ(page->ansicht(), Seitenansicht::Breite);
    EXPECT_TRUE(m_main->menus().action(QStringLiteral("mnuSEITENBREITE"))->isChecked());
    EXPECT_FALSE(m_main->menus().action(QStringLiteral("mnuSEITE100"))->isChecked());
    // The keys beside the page's own: Ctrl+0 the whole page, Ctrl+1 true size, Ctrl+2 the width.
    const struct {
        Qt::Key key;
        Seitenansicht view;
    } keys[] = {{Qt::Key_0, Seitenansicht::Fenster},
                {Qt::Key_1, Seitenansicht::Original},
                {Qt::Key_2, Seitenansicht::Breite},
                {Qt::Key_0, Seitenansicht::Fenster}};
    for (const auto& k : keys) {
        QTest::keyClick(page, k.key, Qt::ControlModifier);
        EXPECT_EQ(page->ansicht(), k.view) << k.key;
    }
    // In the Fenster view the whole page area fits inside the scroll area's viewport.
    EXPECT_TRUE(m_main->page()->rollbereich()->viewport()->rect().contains(
        QRect(QPoint(0, 0), page->seitenflaeche()->size())));

    // A new page starts in the chosen view, and so does the next run.
    openEvaluationMenu();
    choose("mnuBERECHNEN");
    ASSERT_NE(m_main->page(), page);
    // The new page takes the view chosen on the one it replaced.
    EXPECT_EQ(m_main->page()->ansicht(), Seitenansicht::Fenster);
    // Cleared so quitting asks nothing; after the restart the main window still reports Fenster
    // and checks "mnuSEITEGANZ".
    m_main->setChanged(false);
    m_main->mnuBEENDEN_Click();
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->pageView(), Seitenansicht::Fenster);
    EXPECT_TRUE(m_main->menus().action(QStringLiteral("mnuSEITEGANZ"))->isChecked());
}

TEST_F(EvaluationTest, ClosePanelReturnsToTheStartScreen) {
    showPageOfOneRecord();
    // Panel 15 is the close panel.
    m_main->panelClick(15);
    EXPECT_EQ(m_main->page(), nullptr);
    EXPECT_EQ(openPages(), 0);
    EXPECT_TRUE(visiblePanels().empty());
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));
    // Clicking it leaves the panel raised again, with no busy cursor left behind.
    EXPECT_EQ(m_main->stbMAIN().panel(15)->bevel(), StatusPanel::Bevel::Raised);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(m_main->startScreen()->isVisible());
}

} // namespace
} // namespace talur::test
