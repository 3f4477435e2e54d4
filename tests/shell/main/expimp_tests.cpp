// File/Export-Import on the main window: menus locked while the dialog is open, the "OK" hand-shake and
// the changed flag.
#include "ShellFixture.h"

#include "records/DbSchema.h"
#include "records/frmEXPIMP.h"
#include "shell/MainExpImp.h"
#include "shell/MainMenu.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace talur::test {

namespace {

// Defers act to the event loop, so it runs once the modal dialog has started; a failed ASSERT
// inside returns only from the lambda, not from the test.
void whenDialogShows(std::function<void(frmEXPIMP&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<frmEXPIMP*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// The menus that have to be disabled while the dialog is up and enabled again afterwards.
const QStringList kLocked = {QStringLiteral("mnuDATEI"), QStringLiteral("mnuAUSWERTEN"),
                             QStringLiteral("mnuEXTRAS")};

} // namespace

TEST_F(ShellTest, ExportImportLocksTheMenusAndMarksTheCopyChangedOnlyAfterOk) {
    ASSERT_EQ(start(), StartResult::Running);
    auto* command = m_main->findChild<MainExpImp*>(QStringLiteral("MainExpImp"));
    ASSERT_NE(command, nullptr);
    struct Case {
        QString tagBefore;
        QString dialogLeaves;
        bool changed;
    };
    // A dialog that leaves an empty tag keeps the changed flag false; one that leaves "OK" sets
    // it.
    for (const Case& c : {Case{QString(), QString(), false}, Case{QString(), QStringLiteral("OK"), true}}) {
        m_main->setChanged(false);
        m_main->setTag(c.tagBefore);
        QStringList enabledDuring;
        command->setDialog([&] {
            for (const QString& name : kLocked)
                if (m_main->menus().isEnabled(name))
                    enabledDuring << name;
            return c.dialogLeaves;
        });
        m_main->menus().action(QStringLiteral("mnuEXPIMP"))->trigger();
        EXPECT_EQ(enabledDuring, QStringList{});
        EXPECT_EQ(m_main->changed(), c.changed);
        for (const QString& name : kLocked)
            EXPECT_TRUE(m_main->menus().isEnabled(name)) << name.toStdString();
    }
}

TEST_F(ShellTest, TheRealDialogImportsFromAnotherProjectAndHandsBackOk) {
    // A second project P2 with one active record, ID 5 and KEN X, to import from.
    const QString other = projectsFolder() + QStringLiteral("/P2");
    QDir().mkpath(other);
    DbSchema::create(other + QStringLiteral("/TALUR.db"), DbKind::Project);
    addRecord(other + QStringLiteral("/TALUR.db"), 5, QStringLiteral("X"), QStringLiteral("Ton"), true);
    ASSERT_EQ(start(), StartResult::Running);
    ASSERT_FALSE(m_main->changed());

    // Closed without opening another project: nothing changes.
    whenDialogShows([&](frmEXPIMP& dialog) {
        EXPECT_EQ(dialog.parentWidget(), m_main.get());
        dialog.cmdSCHLIESSEN()->click();
    });
    // Preset so that closing without an import visibly leaves the tag as it was.
    m_main->setTag(QStringLiteral("Abbrechen"));
    m_main->menus().action(QStringLiteral("mnuEXPIMP"))->trigger();
    EXPECT_EQ(m_main->Tag(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(m_main->changed());

    // Opens P2, selects its only record, imports it and closes; the dialog then leaves "OK".
    whenDialogShows([&](frmEXPIMP& dialog) {
        dialog.chooseFolder(other);
        ASSERT_EQ(dialog.lstEXP()->count(), 1);
        dialog.lstEXP()->item(0)->setSelected(true);
        dialog.cmdIMP()->click();
        dialog.cmdSCHLIESSEN()->click();
    });
    m_main->menus().action(QStringLiteral("mnuEXPIMP"))->trigger();
    EXPECT_EQ(m_main->Tag(), QStringLiteral("OK"));
    EXPECT_TRUE(m_main->changed());
    EXPECT_EQ(messageTexts(), QStringList{});
    // X came in active: the record panel says so.
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("X"));
    // The record is in the working copy, not yet in the project database.
    EXPECT_EQ(countRecords(workingCopy()), 1);
    // The import reaches only the working copy; the project database keeps its zero records until
    // a save.
    EXPECT_EQ(countRecords(projectDb()), 0);
}

} // namespace talur::test
