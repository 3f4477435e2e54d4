// The record commands on the main window's file menu: the mode hand-shake with the selection dialog,
// Open's hook for the input form, Save from the menu and from closing, and Compact.
#include "ShellFixture.h"

#include "platform/core/FileOps.h"
#include "platform/widgets/QtDialogService.h"
#include "input/mdiEINGABE.h"
#include "records/frmAUSWAHL.h"
#include "shell/MainMenu.h"
#include "shell/MainRecords.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace talur::test {

namespace {

// Acts on the selection dialog once it is shown modally.
void whenDialogShows(std::function<void(frmAUSWAHL&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<frmAUSWAHL*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// Clicks entries in the given order, as the user would: each toggles its entry.
void clickRows(frmAUSWAHL& dialog, const QStringList& identifiers) {
    for (const QString& ken : identifiers) {
        const QList<QListWidgetItem*> items = dialog.lstKEN()->findItems(ken, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.front()->setSelected(!items.front()->isSelected());
    }
}

void trigger(frmMAIN& main, const char* item) {
    main.menus().action(QString::fromLatin1(item))->trigger();
}

QStringList activeIn(const QString& database) {
    Connection project;
    project.open(database);
    Recordset rs;
    rs.open(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [AKT]=true ORDER BY [ID]"), project);
    QStringList list;
    for (; !rs.eof(); rs.moveNext())
        list << rs.value(0).toText();
    return list;
}

} // namespace

TEST_F(ShellTest, SelectThroughTheMenuStoresTheChoiceAndMarksTheCopyChanged) {
    addRecord(projectDb(), 1, QStringLiteral("a1"), {}, true);
    addRecord(projectDb(), 2, QStringLiteral("B2"), QStringLiteral("Kies"), false);
    addRecord(projectDb(), 3, QStringLiteral("_x"), {}, false);
    ASSERT_EQ(start(), StartResult::Running);
    ASSERT_FALSE(m_main->changed());
    QString modeSeen;
    whenDialogShows([&](frmAUSWAHL& dialog) {
        modeSeen = m_main->Tag();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datei/Auswahl"));
        EXPECT_EQ(dialog.parentWidget(), m_main.get());
        // None of the three was ever evaluated: the second one cannot join the first.
        clickRows(dialog, {QStringLiteral("a1"), QStringLiteral("B2"), QStringLiteral("_x")});
        EXPECT_EQ(dialog.lstKEN()->toolTip(), QString());
        dialog.cmdOK()->click();
    });
    trigger(*m_main, "mnuAUSWAHL");
    EXPECT_EQ(modeSeen, QStringLiteral("A"));
    EXPECT_EQ(m_main->Tag(), QStringLiteral("OK"));
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Datensatz _x muß zuerst einzeln ausgewertet werden!")});
    EXPECT_TRUE(m_main->changed());
    EXPECT_EQ(activeIn(workingCopy()), QStringList{QStringLiteral("B2")});
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("B2"));
    EXPECT_EQ(m_main->stbMAIN().panel(6)->toolTip(), QStringLiteral("Kies"));

    // Cancelled: nothing stored, the flag as it was.
    m_main->setChanged(false);
    whenDialogShows([](frmAUSWAHL& dialog) {
        clickRows(dialog, {QStringLiteral("B2")});
        dialog.cmdABBRECHEN()->click();
    });
    trigger(*m_main, "mnuAUSWAHL");
    EXPECT_EQ(m_main->Tag(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(m_main->changed());
    EXPECT_EQ(activeIn(workingCopy()), QStringList{QStringLiteral("B2")});
}

// Open hands the chosen record's key to the input form's hook; by default that hook shows nothing.
TEST_F(ShellTest, OpenThroughTheMenuHandsTheChosenKeyToTheForm) {
    addRecord(projectDb(), 4, QStringLiteral("EINS"), {}, true);
    addRecord(projectDb(), 9, QStringLiteral("ZWEI"), {}, true);
    ASSERT_EQ(start(), StartResult::Running);
    auto* records = m_main->findChild<MainRecords*>();
    ASSERT_NE(records, nullptr);
    const int windowsBefore = int(m_main->mdiArea()->subWindowList().size());

    // The main window's own hook: the input form opens on the chosen record, the menus wait for it.
    whenDialogShows([](frmAUSWAHL& dialog) { dialog.cmdOK()->click(); });
    trigger(*m_main, "mnuOEFFNEN");
    ASSERT_NE(m_main->inputForm(), nullptr);
    EXPECT_EQ(m_main->inputForm()->txtKEN()->text(), QStringLiteral("EINS"));
    EXPECT_EQ(int(m_main->mdiArea()->subWindowList().size()), windowsBefore + 1);
    EXPECT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
    m_main->discardInputForm();
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));

    std::vector<int32_t> opened;
    records->setOpenForm([&](int32_t id) { opened.push_back(id); });
    QStringList preselected;
    whenDialogShows([&](frmAUSWAHL& dialog) {
        for (QListWidgetItem* item : dialog.lstKEN()->selectedItems())
            preselected << item->text();
        dialog.cmdOK()->click();
    });
    trigger(*m_main, "mnuOEFFNEN");
    EXPECT_EQ(preselected, QStringList{QStringLiteral("EINS")}); // only the first of the two active ones
    EXPECT_EQ(opened, std::vector<int32_t>{4});
    EXPECT_EQ(activeIn(workingCopy()), QStringList{QStringLiteral("EINS")});
}

TEST_F(ShellTest, SaveFromTheMenuCopiesAndAFailedSaveKeepsTheFlagForClosing) {
    addRecord(projectDb(), 1, QStringLiteral("A"), {}, true);
    ASSERT_EQ(start(), StartResult::Running);
    m_main->cnnX().execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (2,'B',0)"));
    m_main->setChanged(true);
    trigger(*m_main, "mnuSPEICHERN");
    EXPECT_FALSE(m_main->changed());
    EXPECT_EQ(countRecords(projectDb()), 2);
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());

    // The project folder goes away: the error is shown and the changes stay marked.
    m_main->cnnX().execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[AKT]) VALUES (3,'C',0)"));
    m_main->setChanged(true);
    ASSERT_TRUE(QDir(projectsFolder() + QStringLiteral("/P1")).removeRecursively());
    m_dialogs.queueAnswer(MsgAnswer::Ok);
    trigger(*m_main, "mnuSPEICHERN");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(QStringLiteral("VB-Fehler: 76\n")));
    EXPECT_EQ(m_dialogs.transcript().front().title, QStringLiteral("Speichern"));
    EXPECT_TRUE(m_main->changed());

    // Closing asks again, reports why saving failed once, and keeps the working copy.
    m_dialogs.clearTranscript();
    m_dialogs.queueAnswer(MsgAnswer::Yes);
    m_dialogs.queueAnswer(MsgAnswer::Ok);
    m_main->mnuBEENDEN_Click();
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Sollen die Änderungen in Projekt P1 gespeichert werden?"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Die Änderungen in Projekt P1 konnten nicht gespeichert "
                                                   "werden.\nDer Projektordner ")))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("(76: "))) << texts[1].toStdString();
    EXPECT_TRUE(QFile::exists(workingCopy()));
}

TEST_F(ShellTest, CompactFromTheExtrasMenuLeavesTheProgramWorkingOnTheSameFile) {
    addRecord(projectDb(), 1, QStringLiteral("A"), QStringLiteral("Lehm"), true);
    ASSERT_EQ(start(), StartResult::Running);
    const QString path = m_main->cnnX().path();
    trigger(*m_main, "mnuKOMPRIMIEREN");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(QStringLiteral("Datenbank wurde um ")));
    EXPECT_TRUE(messageTexts().front().endsWith(QStringLiteral(" MB komprimiert !")));
    EXPECT_EQ(m_dialogs.transcript().front().title, QStringLiteral("Komprimieren"));
    EXPECT_TRUE(m_main->cnnX().isOpen());
    EXPECT_EQ(m_main->cnnX().path(), path);
    m_main->refreshRecordPanel();
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("A"));
    EXPECT_EQ(m_main->stbMAIN().panel(6)->toolTip(), QStringLiteral("Lehm"));
    EXPECT_FALSE(files::fileExists(files::join(files::parentFolder(path), QStringLiteral("TALURTEMP.db"))));
}

// The Help button of the compaction question explains compaction and the question stays.
TEST_F(ShellTest, HelpOfTheCompactionQuestionExplainsAndReturnsToTheQuestion) {
    ASSERT_EQ(start(), StartResult::Running);
    m_main->cnnX().execute(QStringLiteral("CREATE TABLE [F] ([B] BLOB)"));
    m_main->cnnX().execute(QStringLiteral("INSERT INTO [F] VALUES (zeroblob(10200000))"));
    m_dialogs.queueHelpPress();
    m_dialogs.queueAnswer(MsgAnswer::Ok); // the help text
    m_dialogs.queueAnswer(MsgAnswer::No); // then the question: no compaction
    trigger(*m_main, "mnuSPEICHERN");
    const QList<DialogRecord>& boxes = m_dialogs.transcript();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].help);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Datenbank hat 10,")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral(" MB erreicht! \nSoll die Datei komprimiert werden?")));
    EXPECT_EQ(boxes[1].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Komprimieren"));
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("Komprimieren")));
    EXPECT_FALSE(m_main->changed());
}

// The program's message box: Help runs the help and the same question comes back for the answer.
TEST(QtHelpButton, HelpKeepsTheQuestionOpen) {
    QtDialogService service;
    int helps = 0;
    QStringList buttonsSeen;
    const auto press = [&](QMessageBox::StandardButton which) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        buttonsSeen << box->text();
        box->button(which)->click();
    };
    QTimer::singleShot(0, [&] { press(QMessageBox::Help); });
    const MsgAnswer answer = service.messageWithHelp(
        QStringLiteral("Frage?"), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("T"), [&] {
            ++helps;
            QTimer::singleShot(0, [&] { press(QMessageBox::Yes); });
        });
    EXPECT_EQ(answer, MsgAnswer::Yes);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(buttonsSeen, QStringList({QStringLiteral("Frage?"), QStringLiteral("Frage?")}));
}

} // namespace talur::test
