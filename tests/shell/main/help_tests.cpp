// The menu "&?": its items follow the files in the program folder on every opening, Help shows the help
// window at the topic of what is active (the Save question's Help at its own topic), ReadMe and Hinweise
// go to the desktop's application.
#include "ShellFixture.h"

#include "shell/HelpFiles.h"
#include "shell/MainHelp.h"
#include "shell/MainMenu.h"
#include "shell/frmHILFE.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

namespace talur::test {

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A help document with sections for the given topics, each far below the one before.
QByteArray helpDocument(std::initializer_list<int> topics) {
    QByteArray html = "<html><body><h1>Inhalt</h1>";
    for (int topic : topics) {
        for (int i = 0; i < 80; ++i)
            html += "<p>Fülltext vor dem Abschnitt.</p>";
        html += QStringLiteral("<h2><a name=\"thema%1\"></a>Abschnitt %1</h2><p>Text zu Thema %1.</p>")
                    .arg(topic)
                    .toUtf8();
    }
    return html + "</body></html>";
}

MainHelp& helpOf(frmMAIN& main) {
    auto* help = main.findChild<MainHelp*>(QStringLiteral("MainHelp"));
    EXPECT_NE(help, nullptr);
    return *help;
}

void openMenu(frmMAIN& main) {
    emit main.menus().menu(QStringLiteral("mnuFRAGEZEICHEN"))->aboutToShow();
}

// The text of the first line that shows at the top of the browser.
std::string topLine(QTextBrowser& browser) {
    return browser.cursorForPosition(QPoint(4, 4)).block().text().toStdString();
}

} // namespace

// Each item follows its own file, looked at again on every opening of the menu.
TEST_F(ShellTest, HelpItemsFollowTheirFilesOnEveryOpening) {
    ASSERT_EQ(start(), StartResult::Running);
    const QString folder = programFolder();
    const struct {
        const char* name;
        bool hilfe, readme, hinweise;
    } cases[] = {
        {"none of the files", false, false, false},
        {"the help document only", true, false, false},
        {"the read-me only", false, true, false},
        {"the notes only", false, false, true},
        {"all three", true, true, true},
        {"all removed again", false, false, false},
    };
    for (const auto& c : cases) {
        for (auto [document, wanted] : {std::pair{HelpDocument::Hilfe, c.hilfe},
                                        std::pair{HelpDocument::ReadMe, c.readme},
                                        std::pair{HelpDocument::Hinweise, c.hinweise}}) {
            const QString path = helpFilePath(folder, document);
            if (wanted)
                writeFile(path, "<html><body>x</body></html>");
            else
                QFile::remove(path);
        }
        openMenu(*m_main);
        EXPECT_EQ(m_main->menus().isEnabled(QStringLiteral("mnuHILFE")), c.hilfe) << c.name;
        EXPECT_EQ(m_main->menus().isEnabled(QStringLiteral("mnuREADME")), c.readme) << c.name;
        EXPECT_EQ(m_main->menus().isEnabled(QStringLiteral("mnuHINWEISE")), c.hinweise) << c.name;
        EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuINFO"))) << c.name;
    }
    // A folder of the document's name is no document.
    ASSERT_TRUE(QDir(folder).mkdir(helpFileName(HelpDocument::ReadMe)));
    openMenu(*m_main);
    EXPECT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuREADME")));
}

// A topic opens at its section; 0 and a number without a section open the contents, the latter saying so.
TEST_F(ShellTest, HelpOpensAtTheTopicByItsNumber) {
    writeFile(helpFilePath(programFolder(), HelpDocument::Hilfe), helpDocument({1, 10, 34, 40}));
    ASSERT_EQ(start(), StartResult::Running);
    MainHelp& help = helpOf(*m_main);
    m_main->resize(1000, 700);

    ASSERT_TRUE(help.showHelp(34));
    frmHILFE* window = help.helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("?/Hilfe"));
    EXPECT_EQ(window->topics().topics(), (QList<int>{1, 10, 34, 40}));
    EXPECT_TRUE(window->topicFound());
    EXPECT_EQ(window->browser()->source().fragment(), QStringLiteral("thema34"));
    QApplication::processEvents();
    EXPECT_EQ(topLine(*window->browser()), "Abschnitt 34");
    EXPECT_FALSE(window->lblHINWEIS()->isVisible());

    // The same window moves to another topic, then to one the document does not have.
    ASSERT_TRUE(help.showHelp(10));
    EXPECT_EQ(help.helpWindow(), window);
    QApplication::processEvents();
    EXPECT_EQ(topLine(*window->browser()), "Abschnitt 10");

    ASSERT_TRUE(help.showHelp(99));
    EXPECT_FALSE(window->topicFound());
    EXPECT_EQ(window->browser()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window->lblHINWEIS()->isVisible());
    EXPECT_TRUE(window->lblHINWEIS()->text().contains(QStringLiteral("Nr. 99")));
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());

    // Back to the topic before.
    ASSERT_TRUE(help.showHelp(34));
    EXPECT_FALSE(window->lblHINWEIS()->isVisible());
    EXPECT_EQ(window->browser()->source().fragment(), QStringLiteral("thema34"));
}

// The document disappeared after the menu was opened: an error box, no window.
TEST_F(ShellTest, HelpWithoutItsDocumentShowsTheErrorBox) {
    ASSERT_EQ(start(), StartResult::Running);
    MainHelp& help = helpOf(*m_main);
    EXPECT_FALSE(help.showHelp(34));
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    EXPECT_EQ(m_dialogs.transcript().front().title, QStringLiteral("?/Hilfe"));
    EXPECT_TRUE(m_dialogs.transcript().front().text.startsWith(QStringLiteral("VB-Fehler: 53\n")));
    EXPECT_TRUE(help.helpWindow() == nullptr || !help.helpWindow()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Help from the menu takes the number of the active control, else of its window, else of the main window.
TEST_F(ShellTest, HelpTopicOfWhatIsActive) {
    QWidget main;
    main.setObjectName(QStringLiteral("frmMAIN"));
    QWidget child(&main);
    child.setObjectName(QStringLiteral("mdiSEITE1"));
    QWidget frame(&child);
    QWidget control(&frame);
    QWidget numbered(&frame);
    numbered.setProperty("HelpContextID", 23);
    QWidget inner(&numbered);
    QWidget elsewhere(&main);
    elsewhere.setProperty("HelpContextID", 77);
    QWidget unnamed(&main);

    EXPECT_EQ(helpContextOf(&numbered, &child, &main), 23);
    EXPECT_EQ(helpContextOf(&inner, &child, &main), 23);        // the nearest number above the control
    EXPECT_EQ(helpContextOf(&control, &child, &main), 40);      // the child window's own topic
    EXPECT_EQ(helpContextOf(nullptr, &child, &main), 40);       // a child window without active control
    EXPECT_EQ(helpContextOf(&elsewhere, &child, &main), 40);    // a control outside the child is not its
    EXPECT_EQ(helpContextOf(nullptr, nullptr, &main), 1);       // nothing active: the main window
    EXPECT_EQ(helpContextOf(&control, &unnamed, &main), 1);     // a child without number: the main window
    EXPECT_EQ(helpContextOf(nullptr, nullptr, &unnamed), 0);    // nothing has one: the contents
}

// The menu item opens the window at the active child window's topic.
TEST_F(ShellTest, HelpFromTheMenuOpensAtTheStartScreensTopic) {
    writeFile(helpFilePath(programFolder(), HelpDocument::Hilfe), helpDocument({1, 10, 34}));
    ASSERT_EQ(start(), StartResult::Running);
    openMenu(*m_main);
    m_main->menus().action(QStringLiteral("mnuHILFE"))->trigger();
    frmHILFE* window = helpOf(*m_main).helpWindow();
    ASSERT_NE(window, nullptr);
    const QMdiSubWindow* active = m_main->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->widget()->objectName().toStdString(), "mdiAUTOSTART");
    EXPECT_EQ(window->topic(), 10);
    EXPECT_TRUE(window->topicFound());
    // Without an active child window: the main window's topic.
    m_main->mdiArea()->setActiveSubWindow(nullptr);
    m_main->menus().action(QStringLiteral("mnuHILFE"))->trigger();
    EXPECT_EQ(window->topic(), 1);
}

// The Save question's Help opens topic 34 over the question and the question comes back for its answer.
TEST_F(ShellTest, HelpOfTheSaveQuestionOpensTopic34) {
    writeFile(helpFilePath(programFolder(), HelpDocument::Hilfe), helpDocument({1, 34}));
    ASSERT_EQ(start(), StartResult::Running);
    m_main->cnnX().execute(QStringLiteral("CREATE TABLE [F] ([B] BLOB)"));
    m_main->cnnX().execute(QStringLiteral("INSERT INTO [F] VALUES (zeroblob(10200000))"));
    int shownTopic = -1;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmHILFE*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shownTopic = window->topicFound() ? window->topic() : 0;
        modal = window->isModal();
        window->close();
    });
    m_dialogs.queueHelpPress();
    m_dialogs.queueAnswer(MsgAnswer::No); // the question: no compaction
    m_main->menus().action(QStringLiteral("mnuSPEICHERN"))->trigger();
    EXPECT_EQ(shownTopic, 34);
    EXPECT_TRUE(modal);
    const QList<DialogRecord>& boxes = m_dialogs.transcript();
    ASSERT_EQ(boxes.size(), 1) << boxes.back().text.toStdString(); // no explanation box: the help shows it
    EXPECT_TRUE(boxes[0].help);
    EXPECT_FALSE(m_main->changed());
    EXPECT_FALSE(helpOf(*m_main).helpWindow()->isModal());
}

// ReadMe and Hinweise go to the desktop's application; a missing file is an error box with the item's
// title, no application a box that says where the file is.
TEST_F(ShellTest, ReadMeAndNotesOpenWithTheDesktopsApplication) {
    ASSERT_EQ(start(), StartResult::Running);
    MainHelp& help = helpOf(*m_main);
    QList<QUrl> opened;
    bool applicationThere = true;
    help.setOpener([&](const QUrl& url) {
        opened << url;
        return applicationThere;
    });
    const QString readme = helpFilePath(programFolder(), HelpDocument::ReadMe);
    const QString notes = helpFilePath(programFolder(), HelpDocument::Hinweise);
    writeFile(readme, "<html><body>ReadMe</body></html>");
    writeFile(notes, "<html><body>Hinweise</body></html>");

    help.mnuREADME_Click();
    help.mnuHINWEISE_Click();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(readme), QUrl::fromLocalFile(notes)}));
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());

    applicationThere = false;
    help.mnuREADME_Click();
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    EXPECT_EQ(m_dialogs.transcript()[0].title, QStringLiteral("?/ReadMe"));
    EXPECT_EQ(m_dialogs.transcript()[0].text,
              QStringLiteral("Für HTML-Dokumente ist kein Programm eingerichtet. Sie finden die Datei unter\n") +
                  QDir::toNativeSeparators(readme));

    opened.clear();
    QFile::remove(notes);
    help.mnuHINWEISE_Click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(m_dialogs.transcript().size(), 2);
    EXPECT_EQ(m_dialogs.transcript()[1].title, QStringLiteral("?/Hinweise"));
    EXPECT_TRUE(m_dialogs.transcript()[1].text.startsWith(QStringLiteral("VB-Fehler: 53\n")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The documents the build installs are real: every topic the program asks for has its section.
TEST(HelpDocuments, InstalledHelpHasTheProgramsTopics) {
    HelpTopics topics;
    ASSERT_TRUE(topics.load(QStringLiteral(TALUR_HELP_SOURCE "/TALUR_HILFE.html")));
    for (int topic : {1, 10, 20, 21, 22, 23, 30, 31, MainHelp::kSaveTopic, 40, 41, 50, 60, 70, 71, 72})
        EXPECT_TRUE(topics.hasTopic(topic)) << topic;
    for (const char* name : {"/TALUR.html", "/TALUR_H.html"}) {
        QFile file(QStringLiteral(TALUR_HELP_SOURCE) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 2000) << name;
    }
}

} // namespace talur::test
