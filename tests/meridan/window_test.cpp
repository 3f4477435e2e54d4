// The window as a user drives it: first start, a new project, TALUR started on it.
#include "MeridanFixture.h"

#include "meridan/MeridanWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace talur::test {

namespace {

// Looks a child widget up by its object name. A missing one is recorded as a non-fatal failure
// that names the object, and nullptr is still returned, so callers check the pointer before they
// use it.
template <typename T> T* child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Clicks only a button that exists, is visible and is enabled. A failing ASSERT here returns only
// from this helper, not from the calling test, which then goes on.
void click(QWidget& window, const char* name) {
    QPushButton* button = child<QPushButton>(window, name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Collects one column's text from each top-level row, in tree order. Child items are not read.
QStringList column(QTreeWidget& tree, int col) {
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(col);
    return texts;
}

} // namespace

TEST_F(MeridanTest, WindowFirstStartNewProjectAndTalurStarted) {
    Meridan& meridan = make();
    MeridanWindow window(meridan);
    // The spy is connected before the window is shown, so the talurStarted emitted during the
    // start click is counted.
    QSignalSpy started(&window, &MeridanWindow::talurStarted);
    window.showStart();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // First start: the folders under home are offered; the user moves the projects elsewhere.
    QLineEdit* settings = child<QLineEdit>(window, "settingsEdit");
    QLineEdit* projects = child<QLineEdit>(window, "projectsEdit");
    ASSERT_TRUE(settings && projects && settings->isVisible());
    EXPECT_EQ(settings->text(), settingsFolder());
    EXPECT_EQ(projects->text(), projectsFolder());
    EXPECT_EQ(child<QLabel>(window, "setupReason")->text(),
              QStringLiteral("Es ist noch kein Einstellungsordner eingerichtet."));
    const QString elsewhere = root() + QStringLiteral("/Laufwerk/Projekte");
    m_dialogs.queueFolder(elsewhere);
    // The button at index 1 next to the projects field opens the folder dialog. The queued folder
    // answers it, so the field takes the path under root() without a real dialog appearing.
    QTest::mouseClick(projects->parentWidget()->findChildren<QPushButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(projects->text(), elsewhere);
    click(window, "createButton");

    QTreeWidget* tree = child<QTreeWidget>(window, "projectTree");
    ASSERT_TRUE(tree && tree->isVisible());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QPushButton>(window, "startButton")->isEnabled());

    // A name that is there already is refused, then the new project is listed and selected.
    m_dialogs.queueInput(QStringLiteral("B-2024.07"));
    click(window, "newProjectButton");
    // The second name differs from the first only in letter case and is refused as already there.
    m_dialogs.queueInput(QStringLiteral("b-2024.07"));
    click(window, "newProjectButton");
    // The size is checked first so the indexing below stays in range. Entry 0 is the folder
    // choice, entry 1 the first name prompt and entry 3 the refusal of the second name.
    ASSERT_EQ(m_dialogs.transcript().size(), 4);
    EXPECT_EQ(m_dialogs.transcript()[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(m_dialogs.transcript()[1].text, QStringLiteral("Name des neuen Projektordners:"));
    EXPECT_EQ(m_dialogs.transcript()[3].text, QStringLiteral("Das Projekt b-2024.07 ist bereits vorhanden."));
    EXPECT_EQ(column(*tree, 0), QStringList({"B-2024.07"}));
    EXPECT_EQ(column(*tree, 1), QStringList({"1"}));
    EXPECT_EQ(window.selectedProject(), QStringLiteral("B-2024.07"));
    EXPECT_TRUE(m_launches.isEmpty());

    click(window, "startButton");
    ASSERT_EQ(m_launches.size(), 1);
    // Starting launches talur from its own folder with no arguments. The admin row records the
    // folder chosen at first start, not the offered default.
    EXPECT_EQ(m_launches[0].program, talurFolder() + QStringLiteral("/talur"));
    EXPECT_TRUE(m_launches[0].arguments.isEmpty());
    EXPECT_EQ(m_launches[0].workingFolder, talurFolder());
    const std::optional<AdminRow> row = adminRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->PROG, QStringLiteral("MERIDAN"));
    EXPECT_EQ(row->PROJEKTSPFAD, elsewhere);
    EXPECT_EQ(row->PROJEKT, QStringLiteral("B-2024.07"));
    EXPECT_EQ(row->BEARBEITER, QStringLiteral("TESTER"));
    EXPECT_EQ(started.count(), 1);
    EXPECT_FALSE(window.isVisible()); // MERIDAN ends; TALUR starts it again when it ends
    // Starting showed no further dialogs: the count is still the four from before.
    EXPECT_EQ(m_dialogs.transcript().size(), 4);
}

TEST_F(MeridanTest, WindowListShowsDamagedProjectsAndDoesNotStartThem) {
    Meridan& meridan = makeSetUp(1);
    addProject(QStringLiteral("OK"), 2);
    // A bare folder without TALUR.db is listed as a damaged project.
    QDir().mkpath(projectsFolder() + QStringLiteral("/LEER"));
    // Picking OK beforehand makes it the current project. Here pick returns an empty string.
    ASSERT_EQ(meridan.pick(QStringLiteral("OK")), QString());
    MeridanWindow window(meridan);
    window.showStart();
    window.show();
    QTreeWidget* tree = child<QTreeWidget>(window, "projectTree");
    ASSERT_TRUE(tree && tree->isVisible());
    // LEER comes before OK. The damaged row shows a dash instead of a number and the reason it
    // cannot be opened.
    EXPECT_EQ(column(*tree, 0), QStringList({"LEER", "OK"}));
    EXPECT_EQ(column(*tree, 1), QStringList({"–", "2"}));
    EXPECT_EQ(column(*tree, 2), QStringList({"missing: no TALUR.db in the folder", "OK (current project)"}));
    EXPECT_EQ(window.selectedProject(), QStringLiteral("OK")); // the current project is offered
    window.selectProject(QStringLiteral("LEER"));
    EXPECT_FALSE(child<QPushButton>(window, "startButton")->isEnabled());
    // Activating the row asks for nothing to start either.
    emit tree->itemActivated(tree->currentItem(), 0);
    EXPECT_TRUE(m_launches.isEmpty());
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    EXPECT_TRUE(m_dialogs.transcript()[0].text.startsWith(
        QStringLiteral("The project LEER cannot be opened: missing")));
    EXPECT_TRUE(window.isVisible());
}

} // namespace talur::test
