// Command panels and the error convention: after a failed step OK goes on with the next step and Cancel
// leaves the routine; a step that depends on a failed one does nothing.
#include "ShellFixture.h"

#include "page/DocxTeile.h"
#include "page/mdiSEITE1.h"
#include "platform/core/RunError.h"
#include "shell/MainMenu.h"
#include "shell/MainPageCommands.h"
#include "shell/PanelSteps.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QXmlStreamReader>
#include <stdexcept>
#include <zip.h>

namespace talur::test {

namespace {

// Keeps only the "message" entries of the scripted transcript, in their order, so error boxes can
// be counted apart from other dialogs.
QList<DialogRecord> messages(const ScriptedDialogService& dialogs) {
    QList<DialogRecord> found;
    for (const DialogRecord& record : dialogs.transcript())
        if (record.kind == QLatin1String("message"))
            found << record;
    return found;
}

TEST(PanelSteps, OkGoesOnWithTheNextStepCancelAndSilentEndsLeaveTheRoutine) {
    const RunError division = runError(err::DivisionByZero);
    const QString divisionBox = QStringLiteral("VB-Fehler: 11\nDivision durch Null");
    const RunError access(err::PathFileAccess, QStringLiteral("kein Zugriff"));
    struct Case {
        const char* name;
        int sprache;
        RunError error;
        std::optional<MsgAnswer> answer; // none: no box expected
        QString boxText;
        // The numbers of the steps expected to run, in order; 4 is the step called through step()
        // after run() has returned.
        std::vector<int> ran;
    } cases[] = {
        {"OK", 3, division, MsgAnswer::Ok, divisionBox, {1, 2, 3, 4}},
        {"Cancel", 3, division, MsgAnswer::Cancel, divisionBox, {1, 2}},
        {"English", 1, access, MsgAnswer::Cancel, "VB-Error: 75\nkein Zugriff", {1, 2}},
        {"cancelled dialog", 3, runError(err::DialogCancelled), std::nullopt, {}, {1, 2}},
        {"invalid property value", 3, runError(err::InvalidPropertyValue), std::nullopt, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scripted dialogs, so an answer queued for one case cannot be used
        // up by the next.
        ScopedScriptedDialogs dialogs;
        // An answer is queued only where a box is expected; a cancelled dialog or an invalid
        // property value leaves the routine without any box.
        if (c.answer)
            dialogs.queueAnswer(*c.answer);
        std::vector<int> ran;
        // "Word" becomes the box title, and the second argument picks the language: 3 gives
        // "VB-Fehler: 11", 1 gives "VB-Error: 75", as the expected texts show.
        PanelSteps steps(QStringLiteral("Word"), c.sprache);
        const bool whole = steps.run({
            [&] { ran.push_back(1); },
            [&] {
                ran.push_back(2);
                // Step 2 fails. After OK, steps 3 and 4 still run, giving {1, 2, 3, 4}; after
                // Cancel or a silent end, nothing more runs, giving {1, 2}.
                throw c.error;
            },
            [&] { ran.push_back(3); },
        });
        // A step after the routine was left does not run either.
        const bool last = steps.step([&] { ran.push_back(4); });
        EXPECT_EQ(ran, c.ran);
        // run() reports true after OK even though a step failed; for the silent cases the empty
        // optional compares unequal to Ok, so false is expected.
        EXPECT_EQ(whole, c.answer == MsgAnswer::Ok);
        EXPECT_EQ(last, c.answer == MsgAnswer::Ok);
        const QList<DialogRecord> boxes = messages(dialogs);
        // ASSERT rather than EXPECT, so boxes.first() below is never reached on an empty list.
        ASSERT_EQ(boxes.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(boxes.first().text, c.boxText);
            EXPECT_EQ(boxes.first().title, QStringLiteral("Word"));
            EXPECT_EQ(boxes.first().buttons, MsgButtons::OkCancel);
        }
    }
}

class PanelStepsTest : public ShellTest {
protected:
    // The demo's first record, active, recomputed: its page is shown.
    void showPage() {
        addDemoRecords({true});
        ASSERT_EQ(start(), StartResult::Running);
        // The evaluate menu is popped up and hidden before its recompute action is triggered, as a
        // user opens the menu first.
        QMenu* menu = m_main->menus().menu(QStringLiteral("mnuAUSWERTEN"));
        menu->popup(QPoint(0, 0));
        menu->hide();
        m_main->menus().action(QStringLiteral("mnuNEUBERECHNEN"))->trigger();
        ASSERT_NE(m_main->page(), nullptr);
        m_commands = m_main->findChild<MainPageCommands*>();
        ASSERT_NE(m_commands, nullptr);
        // The opener only records each path and reports success, so the test sees which documents
        // would be opened without any being opened.
        m_commands->setDocumentOpener([this](const QString& path) {
            m_opened << path;
            return true;
        });
        // The transcript is cleared so that later checks see only the dialogs of the command under
        // test.
        m_dialogs.clearTranscript();
    }

    QString jpgFolder() const { return projectsFolder() + QStringLiteral("/P1/JPG"); }
    QList<DialogRecord> boxes(const char* kind) const {
        QList<DialogRecord> found;
        for (const DialogRecord& record : m_dialogs.transcript())
            if (record.kind == QLatin1String(kind))
                found << record;
        return found;
    }

    MainPageCommands* m_commands = nullptr;
    QStringList m_opened;
};

// A picture that cannot be made: OK writes the document without it and opens it; Cancel writes nothing.
TEST_F(PanelStepsTest, WordWithAFailingPictureGoesOnAfterOkAndStopsAfterCancel) {
    showPage();
    // Picture 1 fails with error 7 (out of memory); every other index comes from pictures.bild as
    // usual.
    m_commands->setPictureSource([](WordBilder& pictures, int index) {
        if (index == 1)
            throw runError(err::OutOfMemory);
        return pictures.bild(index);
    });
    // The expected name is the JPG folder, then panel 6's text (the shown record's identifier),
    // then "-1.docx".
    const QString document =
        jpgFolder() + u'/' + m_main->stbMAIN().panel(6)->text() + QStringLiteral("-1.docx");
    // Cancel is tried first, so the check that Cancel writes nothing runs before OK has created
    // the document.
    for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
        SCOPED_TRACE(answer == MsgAnswer::Ok ? "OK" : "Cancel");
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(answer);
        m_main->panelClick(13);
        ASSERT_EQ(boxes("message").size(), 1);
        EXPECT_EQ(boxes("message").first().title, QStringLiteral("Word"));
        EXPECT_EQ(boxes("message").first().text, QStringLiteral("VB-Fehler: 7\nNicht genügend Speicher"));
        // After either answer the main window is no longer locked and panel 13 is raised again.
        EXPECT_FALSE(m_main->locked());
        EXPECT_EQ(m_main->stbMAIN().panel(13)->bevel(), StatusPanel::Bevel::Raised);
        if (answer == MsgAnswer::Cancel) {
            EXPECT_FALSE(QFile::exists(document));
            EXPECT_TRUE(m_opened.isEmpty());
            EXPECT_TRUE(m_commands->lastDocument().isEmpty());
            continue;
        }
        EXPECT_EQ(m_opened, QStringList{document});
        EXPECT_EQ(m_commands->lastDocument(), document);
        const auto [texts, pictures] = documentContent(document);
        EXPECT_EQ(texts, (QStringList{"Kompressionskurven", "Ohdesche Parameter, Bezugswerte",
                                      "Mohrsche Scherparameter, Bezugswerte",
                                      "Coulombsche Scherparameter, Spannungsgrenzen"}));
        EXPECT_EQ(pictures, 4);
    }
}

// Without the folder neither command has anywhere to save: after OK nothing is asked, written or opened.
TEST_F(PanelStepsTest, CommandsWhoseFolderCannotBeMadeDoNothingMoreAfterOk) {
    showPage();
    {
        // A plain file at the JPG folder's path means the folder cannot be made, so both commands
        // fail with error 76.
        QFile blocker(jpgFolder()); // a file where the folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("kein Ordner");
    }
    const struct {
        int panel;
        const char* title;
    } cases[] = {{12, "Kopie"}, {13, "Word"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        m_dialogs.clearTranscript();
        m_dialogs.queueAnswer(MsgAnswer::Ok);
        m_main->panelClick(c.panel);
        // Exactly one entry is expected: after OK no file name is asked for, because the command
        // stops.
        ASSERT_EQ(m_dialogs.transcript().size(), 1); // the error box, and no name asked for
        const DialogRecord box = m_dialogs.transcript().first();
        EXPECT_EQ(box.title, QString::fromLatin1(c.title));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("VB-Fehler: 76\nPfad nicht gefunden")))
            << box.text.toStdString();
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_TRUE(m_commands->lastDocument().isEmpty());
    }
    // The blocking file must still hold its text, so neither command removed or overwrote it.
    QFile blocker(jpgFolder());
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("kein Ordner"));
}

// Any failure that escapes a panel's routine gets the box with its number, and the panel springs back.
TEST_F(PanelStepsTest, AFailureOutsideTheStepsShowsTheBoxAndThePanelSpringsBack) {
    ASSERT_EQ(start(), StartResult::Running);
    // A plain std::runtime_error thrown outside the steps is shown as error 5 (invalid call), with
    // its own message appended in parentheses.
    m_main->setPanelCommand(14, [] { throw std::runtime_error("kaputt"); });
    // The panel is pressed in beforehand, so the test can see it spring back to Raised after the
    // failure.
    m_main->stbMAIN().panel(14)->setBevel(StatusPanel::Bevel::Inset);
    m_dialogs.queueAnswer(MsgAnswer::Ok);
    m_main->panelClick(14);
    ASSERT_EQ(boxes("message").size(), 1);
    // Here the title is the panel's own text rather than a fixed word like "Word".
    EXPECT_EQ(boxes("message").first().title, m_main->stbMAIN().panel(14)->text());
    EXPECT_EQ(boxes("message").first().text, QStringLiteral("VB-Fehler: 5\n") +
                                                 standardDescription(err::InvalidCall) +
                                                 QStringLiteral(" (kaputt)"));
    EXPECT_EQ(m_main->stbMAIN().panel(14)->bevel(), StatusPanel::Bevel::Raised);
}

} // namespace
} // namespace talur::test
