// Closing without a main window: the save-failure box and the steps of Unload, driven through a view.
#include "platform/core/RunError.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/DbSchema.h"
#include "shell/Closing.h"
#include "support/TestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

class FakeClosingView : public ClosingView {
public:
    bool changed() const override { return m_changed; }
    QString caption(const QString& item) const override { return item == "mnuBEENDEN" ? "Beenden" : item; }
    bool saveChanges() override { return m_save(); }
    void launchFrameProgram(const QString& program) override { m_launched << program; }
    void closeWindows() override {
        ++m_windowsClosed;
        if (m_closeFails)
            throw RunError(err::ObjectNotSet, QStringLiteral("Fenster"));
    }

    bool m_changed = true;
    std::function<bool()> m_save = [] { return true; };
    bool m_closeFails = false;
    int m_windowsClosed = 0;
    QStringList m_launched;
};

// A stand-alone run (its program folder is a SOURCE folder) on a working copy of its own.
class ClosingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_context.setProgramFolder(m_root.file(QStringLiteral("SOURCE")));
        m_context.setProject(m_root.file(QStringLiteral("projects")), QStringLiteral("P1"), QStringLiteral("TESTER"));
        freshWorkingCopy();
    }

    void freshWorkingCopy() {
        m_context.cnnX.close();
        QFile::remove(m_context.XMDBPFAD()); // what the case before left
        DbSchema::create(m_context.XMDBPFAD(), DbKind::Project);
        m_context.cnnX.open(m_context.XMDBPFAD());
    }

    TempFolder m_root;
    ScopedScriptedDialogs m_dialogs;
    RunContext m_context;
    Connection m_archive;
    FakeClosingView m_view;
};

// Why saving failed names the project database or its folder, in the program's language.
TEST_F(ClosingViewTest, AFailedSaveSaysWhyAndOkKeepsTheWorkingCopyForTheNextStart) {
    const QString db = m_root.file(QStringLiteral("projects/P1/TALUR.db"));
    const QString folder = m_root.file(QStringLiteral("projects/P1"));
    struct Case {
        const char* name;
        int sprache;
        int number;
        QString reason; // the line after the first one
    } cases[] = {
        {"write-protected", 3, err::PermissionDenied,
         "Die Projektdatenbank " + db +
             " ist schreibgeschützt, oder in ihrem Ordner darf keine Datei angelegt werden.\n(70: kaputt)"},
        {"folder gone", 3, err::PathNotFound, "Der Projektordner " + folder + " ist nicht erreichbar.\n(76: kaputt)"},
        {"folder gone, English", 1, err::PathNotFound, "The project folder " + folder + " cannot be reached.\n(76: kaputt)"},
        {"any other error", 3, err::PathFileAccess, "75: kaputt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Closing closing(m_context, m_archive, m_view);
        m_context.setLanguage(c.sprache, QStringLiteral(","));
        m_view.m_save = [&]() -> bool { throw RunError(c.number, QStringLiteral("kaputt")); };
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(MsgAnswer::Yes);
        m_dialogs.queueAnswer(MsgAnswer::Ok);

        EXPECT_TRUE(closing.query(CloseReason::Code, false));

        ASSERT_EQ(m_dialogs.transcript().size(), 2);
        const QStringList lines = m_dialogs.transcript()[1].text.split(u'\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.mid(1, c.reason.count(u'\n') + 1).join(u'\n'), c.reason);
        EXPECT_EQ(m_dialogs.transcript()[1].title, QStringLiteral("Beenden"));
        EXPECT_TRUE(closing.keepsWorkingCopy());
        EXPECT_TRUE(m_view.m_launched.isEmpty()); // Beenden does not return to the frame program
    }
}

// Each closing step runs on its own: a failed one shows the box, OK goes on with the next and Cancel ends
// Unload there, leaving the working copy and its connection as they are.
TEST_F(ClosingViewTest, UnloadGoesOnAfterAFailedStepOnlyWhenTheUserSaysOk) {
    struct Case {
        const char* name;
        bool closeFails;
        MsgAnswer answer;
        CloseReason reason; // System with changes keeps the working copy
        bool copyLeft;
        bool connectionOpen;
    } cases[] = {
        {"all steps succeed", false, MsgAnswer::Ok, CloseReason::Code, false, false},
        {"windows fail, OK", true, MsgAnswer::Ok, CloseReason::Code, false, false},
        {"windows fail, Cancel", true, MsgAnswer::Cancel, CloseReason::Code, true, true},
        {"session ends with changes", true, MsgAnswer::Ok, CloseReason::System, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorkingCopy();
        Closing closing(m_context, m_archive, m_view);
        m_view.m_closeFails = c.closeFails;
        m_view.m_windowsClosed = 0;
        m_dialogs.clearTranscript();
        if (c.reason == CloseReason::Code)
            m_dialogs.queueAnswer(MsgAnswer::No); // do not save
        ASSERT_TRUE(closing.query(c.reason, false));
        m_dialogs.clearTranscript();
        if (c.closeFails)
            m_dialogs.queueAnswer(c.answer);

        closing.unload();

        EXPECT_EQ(m_view.m_windowsClosed, 1);
        if (c.closeFails) {
            ASSERT_EQ(m_dialogs.transcript().size(), 1);
            EXPECT_EQ(m_dialogs.transcript()[0].title, QStringLiteral("frmMAIN / Unload"));
            EXPECT_TRUE(m_dialogs.transcript()[0].text.startsWith(QStringLiteral("VB-Fehler: 91\n")));
        } else {
            EXPECT_TRUE(m_dialogs.transcript().isEmpty());
        }
        EXPECT_EQ(QFile::exists(m_context.XMDBPFAD()), c.copyLeft);
        EXPECT_EQ(m_context.cnnX.isOpen(), c.connectionOpen);
    }
}

} // namespace
} // namespace talur::test
