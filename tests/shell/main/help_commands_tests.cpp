// The help commands without a main window: the Save question's Help, driven through a view.
#include "platform/core/ScriptedDialogService.h"
#include "records/RunContext.h"
#include "shell/HelpCommands.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

class FakeHelpView : public HelpView {
public:
    bool loadTopic(const QString& path, int topic) override {
        m_loaded << QStringLiteral("%1#%2").arg(QDir(path).dirName()).arg(topic);
        return m_readable;
    }
    void presentHelp(bool modal) override { m_presented << modal; }
    bool openDocument(const QUrl&) override { return true; }

    bool m_readable = true;
    QStringList m_loaded;
    QList<bool> m_presented;
};

// The Help button of the Save question: the help at its topic, modal, when the document is there; the
// short explanation of compaction when it is not; the error box when it cannot be read.
TEST(HelpCommands, SaveQuestionHelpShowsItsTopicOrExplainsCompaction) {
    struct Case {
        const char* name;
        bool document;
        bool readable;
        int sprache;
        QStringList loaded;
        QList<bool> presented;
        QString box; // the start of the one box shown, empty for none
    } cases[] = {
        {"document there", true, true, 3, {"TALUR_HILFE.html#34"}, {true}, {}},
        {"document unreadable", true, false, 3, {"TALUR_HILFE.html#34"}, {}, "VB-Fehler: 53\n"},
        {"no document", false, true, 3, {}, {}, "Die Datenbankdatei wächst mit jeder Änderung"},
        {"no document, English", false, true, 1, {}, {}, "Every change makes the database file grow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        ScopedScriptedDialogs dialogs;
        RunContext context;
        context.setProgramFolder(root.path());
        context.setLanguage(c.sprache, QStringLiteral(","));
        if (c.document) {
            QFile file(helpFilePath(root.path(), HelpDocument::Hilfe));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body><a name=\"thema34\"></a></body></html>");
        }
        FakeHelpView view;
        view.m_readable = c.readable;

        HelpCommands(context, view).saveQuestionHelp(QStringLiteral("Komprimieren"));

        EXPECT_EQ(view.m_loaded, c.loaded);
        EXPECT_EQ(view.m_presented, c.presented);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(dialogs.transcript().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.transcript().size(), 1);
        EXPECT_TRUE(dialogs.transcript()[0].text.startsWith(c.box)) << dialogs.transcript()[0].text.toStdString();
        if (!c.document) {
            EXPECT_EQ(dialogs.transcript()[0].title, QStringLiteral("Komprimieren"));
            EXPECT_EQ(dialogs.transcript()[0].icon, MsgIcon::Information);
        }
    }
}

} // namespace
} // namespace talur::test
