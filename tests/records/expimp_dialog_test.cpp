// The export/import dialog: the folder tree opens the other project, the arrows copy what is selected in
// the lists, and closing reports whether another project was opened.
#include "platform/core/FileOps.h"
#include "records/daten_support.h"
#include "records/frmEXPIMP.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace talur::test {

namespace {

// Texts of all items in list order, so comparisons also check the order shown.
QStringList itemsOf(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Asserts exactly one exact match before selecting, so a missing or doubled item text fails the
// test instead of selecting the wrong row.
void select(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    items.front()->setSelected(true);
}

} // namespace

// Current project P1 has a working copy with records A (ID 1, two E3 rows) and B (ID 2, no
// comment); the other project P2 holds record X with ID 3.
class ExpImpDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user name comes from TALUR_USER for the whole test and is removed again in TearDown.
        qputenv("TALUR_USER", "tester");
        QDir().mkpath(folder.file(QStringLiteral("PROG")));
        QDir().mkpath(folder.file(QStringLiteral("projects/P1")));
        QDir().mkpath(folder.file(QStringLiteral("projects/P2")));
        context.setProgramFolder(folder.file(QStringLiteral("PROG")));
        context.setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"),
                           QStringLiteral("E. B."));
        // Both databases are created empty from the project section before rows are inserted into
        // them.
        createDatabase(context.XMDBPFAD(), QStringLiteral("project"));
        createDatabase(otherDb(), QStringLiteral("project"));
        context.cnnX.open(context.XMDBPFAD());
        context.cnnX.execute(
            QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM]) VALUES (1,'A','Sand'),(2,'B',NULL)"));
        context.cnnX.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (1,1,0.5),(1,2,1.5)"));
        Connection other;
        other.open(otherDb());
        other.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM]) VALUES (3,'X','Ton')"));
    }
    void TearDown() override {
        context.cnnX.close();
        qunsetenv("TALUR_USER");
    }
    QString otherDb() const { return folder.file(QStringLiteral("projects/P2/TALUR.db")); }

    TempFolder folder;
    RunContext context;
    ScopedScriptedDialogs dialogs;
};

// Runs the same checks for German (3) and English (1); the window title and arrow tooltips stay
// the same in both.
TEST_F(ExpImpDialogTest, OpensAtTheProjectsParentAndShowsBothLanguages) {
    for (const int sprache : {3, 1}) {
        context.setLanguage(sprache, QStringLiteral(","));
        frmEXPIMP dialog(context);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export/Import"));
        EXPECT_EQ(dialog.fraEXP()->title(),
                  sprache == 1 ? QStringLiteral("External Project") : QStringLiteral("Externes Projekt"));
        EXPECT_EQ(dialog.fraIMP()->title(), sprache == 1 ? QStringLiteral("Selected Projekt: P1")
                                                         : QStringLiteral("Aktuelles Projekt: P1"));
        EXPECT_EQ(dialog.cmdSCHLIESSEN()->text(),
                  sprache == 1 ? QStringLiteral("Quit") : QStringLiteral("Schließen"));
        EXPECT_TRUE(dialog.cmdSCHLIESSEN()->isDefault());
        EXPECT_EQ(dialog.cmdEXP()->toolTip(), QStringLiteral("Export"));
        EXPECT_EQ(dialog.cmdIMP()->toolTip(), QStringLiteral("Import"));
        // The tree starts on the folder holding the projects, the parent of P1, not on P1 itself.
        const auto* model = static_cast<QFileSystemModel*>(dialog.dirEXP()->model());
        EXPECT_EQ(QDir(model->filePath(dialog.dirEXP()->currentIndex())),
                  QDir(folder.file(QStringLiteral("projects"))));
        // Items read as identifier with its comment in brackets; the NULL comment of B shows as
        // empty brackets, and UserRole carries the record ID.
        EXPECT_EQ(itemsOf(dialog.lstIMP()),
                  (QStringList{QStringLiteral("A (Sand)"), QStringLiteral("B ()")}));
        EXPECT_EQ(dialog.lstIMP()->item(0)->data(Qt::UserRole).toInt(), 1);
        EXPECT_EQ(dialog.lstEXP()->count(), 0);
        // The dialog must fit on a 1366 by 768 screen.
        EXPECT_LE(dialog.width(), 1366);
        EXPECT_LE(dialog.height(), 768);
    }
}

// Choosing P2 in the tree loads its records into lstEXP and names it in the group title.
TEST_F(ExpImpDialogTest, TheTreeOpensTheOtherProjectAndTheArrowsCopyBothWays) {
    frmEXPIMP dialog(context);
    const auto* model = static_cast<QFileSystemModel*>(dialog.dirEXP()->model());
    dialog.dirEXP()->setCurrentIndex(model->index(folder.file(QStringLiteral("projects/P2"))));
    EXPECT_EQ(dialog.fraEXP()->title(), QStringLiteral("Projekt P2"));
    EXPECT_EQ(itemsOf(dialog.lstEXP()), QStringList{QStringLiteral("X (Ton)")});

    // Nothing selected: the arrows do nothing.
    dialog.cmdEXP()->click();
    // With nothing selected in either list, both arrows leave the lists unchanged and show no box.
    dialog.cmdIMP()->click();
    EXPECT_EQ(itemsOf(dialog.lstEXP()), QStringList{QStringLiteral("X (Ton)")});

    // A exported into P2 is listed before X; its E3 rows arrive under ID 4 in P2, not under its
    // own ID 1.
    select(dialog.lstIMP(), QStringLiteral("A (Sand)"));
    dialog.cmdEXP()->click();
    EXPECT_EQ(itemsOf(dialog.lstEXP()), (QStringList{QStringLiteral("A (Sand)"), QStringLiteral("X (Ton)")}));
    select(dialog.lstEXP(), QStringLiteral("X (Ton)"));
    dialog.cmdIMP()->click();
    EXPECT_EQ(itemsOf(dialog.lstIMP()),
              (QStringList{QStringLiteral("A (Sand)"), QStringLiteral("B ()"), QStringLiteral("X (Ton)")}));
    EXPECT_TRUE(dialogs.transcript().isEmpty());

    // Opened read-only, so checking P2 cannot itself change the file the export wrote.
    Connection other;
    other.openReadOnly(otherDb());
    EXPECT_EQ(rowsOf(other, QStringLiteral("SELECT [ID],[I1],[SIV] FROM [E3]")),
              (QStringList{QStringLiteral("4|1|0,5"), QStringLiteral("4|2|1,5")}));
    EXPECT_EQ(rowsOf(context.cnnX, QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE [KEN]='X'")),
              QStringList{QStringLiteral("3|X")});

    // reportsOk stays false until the dialog is closed with Schließen after another project was
    // opened.
    EXPECT_FALSE(dialog.reportsOk());
    dialog.cmdSCHLIESSEN()->click();
    EXPECT_TRUE(dialog.reportsOk());
}

// Choosing the current project's own folder opens nothing, so lstEXP stays empty and closing with
// reject reports nothing.
TEST_F(ExpImpDialogTest, ClosingWithoutAnotherProjectReportsNothing) {
    frmEXPIMP dialog(context);
    dialog.chooseFolder(folder.file(QStringLiteral("projects/P1")));
    EXPECT_EQ(dialog.lstEXP()->count(), 0);
    dialog.reject();
    EXPECT_FALSE(dialog.reportsOk());
}

} // namespace talur::test
