// Opening a file with the desktop's application: the launcher's answer decides, not its start; and ReadMe,
// Hinweise and Word say where the file is when no application takes it.
#include "ShellFixture.h"

#include "shell/DesktopOpener.h"
#include "shell/HelpFiles.h"
#include "shell/MainHelp.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace talur::test {

namespace {

// A launcher script in the folder that notes its argument and ends with the given shell commands.
QString launcher(const QString& folder, const QByteArray& ending) {
    const QString path = folder + QStringLiteral("/xdg-open");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n" + ending + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(DesktopOpener, TheLaunchersExitStatusDecides) {
    const struct {
        const char* name;
        const char* ending;
        bool opened;
    } cases[] = {
        {"handed to the desktop", "exit 0", true},
        {"no method available (as xdg-open says it)", "echo 'xdg-open: no method available' >&2; exit 3", false},
        {"the desktop's tool failed", "exit 4", false},
        {"killed", "kill -9 $$", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString document = folder.file(QStringLiteral("Bericht 1.docx"));
        const DesktopOpener opener(launcher(folder.path(), c.ending), 60000);
        EXPECT_EQ(opener.open(document), c.opened);
        EXPECT_EQ(readFile(folder.file(QStringLiteral("argument"))), document);
    }
    TempFolder folder;
    EXPECT_FALSE(DesktopOpener(folder.file(QStringLiteral("missing-launcher")), 60000).open(folder.file("a.html")));
}

// A launcher that runs the application itself is still running after the wait: the file is open, and the
// launcher is left running rather than killed.
TEST(DesktopOpener, ALauncherStillRunningHasOpenedTheFileAndIsLeftRunning) {
    TempFolder folder;
    const QString release = folder.file(QStringLiteral("release"));
    const QString ended = folder.file(QStringLiteral("ended"));
    const QString script = launcher(folder.path(), QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done; touch '%2'")
                                                       .arg(release, ended)
                                                       .toUtf8());
    EXPECT_TRUE(DesktopOpener(script, 100).open(folder.file(QStringLiteral("TALUR.html"))));
    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ended); }, 20000));
}

// The desktop's xdg-open that fails after starting (as it does without an application for the type) gives
// the box with the file's path, in the program's language.
TEST_F(ShellTest, ReadMeAndNotesSayWhereTheFileIsWhenTheDesktopOpensNothing) {
    TempFolder tools;
    launcher(tools.path(), "echo 'xdg-open: no method available for opening' >&2; exit 3");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
    struct RestorePath {
        QByteArray path;
        ~RestorePath() { qputenv("PATH", path); }
    } restore{path};

    const struct {
        int sprache;
        const char* item;
        HelpDocument document;
        const char* title;
        const char* text;
    } cases[] = {
        {3, "mnuREADME", HelpDocument::ReadMe, "?/ReadMe",
         "Für HTML-Dokumente ist kein Programm eingerichtet. Sie finden die Datei unter\n"},
        {3, "mnuHINWEISE", HelpDocument::Hinweise, "?/Hinweise",
         "Für HTML-Dokumente ist kein Programm eingerichtet. Sie finden die Datei unter\n"},
        {1, "mnuREADME", HelpDocument::ReadMe, "?/ReadMe",
         "No program is set up to open HTML documents. You will find the file at\n"},
    };
    ASSERT_EQ(start(), StartResult::Running);
    MainHelp* help = m_main->findChild<MainHelp*>(QStringLiteral("MainHelp"));
    ASSERT_NE(help, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.sprache));
        m_main->context().setLanguage(c.sprache, QStringLiteral(","));
        const QString file = helpFilePath(programFolder(), c.document);
        QFile document(file);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("<html><body>Text</body></html>");
        document.close();
        m_dialogs.clearTranscript();
        c.document == HelpDocument::ReadMe ? help->mnuREADME_Click() : help->mnuHINWEISE_Click();
        EXPECT_EQ(readFile(tools.file(QStringLiteral("argument"))), file);
        ASSERT_EQ(m_dialogs.transcript().size(), 1);
        EXPECT_EQ(m_dialogs.transcript()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_dialogs.transcript()[0].text, QString::fromUtf8(c.text) + QDir::toNativeSeparators(file));
    }
}

} // namespace talur::test
