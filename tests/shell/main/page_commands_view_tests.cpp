// The page commands without a main window: what they print, copy and hand over comes from a view, so
// several open pages and a lock that must be freed again can be looked at directly.
#include "platform/core/RunError.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/RunContext.h"
#include "shell/PageCommands.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

class FakePageView : public PageCommandsView {
public:
    bool locked() const override { return m_locked; }
    void lock(bool locked) override { m_locks << locked; }
    QString panelText(int index) const override { return m_panels.value(index); }
    QList<DruckFenster> printWindows() const override { return m_windows; }
    QString activeWindow() const override { return m_active; }
    QImage grabActive() const override { return m_front; }
    std::optional<WordBilder> activePictures() const override { return std::nullopt; }

    bool m_locked = false;
    QList<bool> m_locks;
    QHash<int, QString> m_panels{{2, "P1"}, {6, "TON-W1"}, {11, "Drucken"}, {12, "Kopie"}, {13, "Word"}};
    QList<DruckFenster> m_windows;
    QString m_active;
    QImage m_front;
};

class PageCommandsViewTest : public ::testing::Test {
protected:
    PageCommandsViewTest() {
        m_context.setProject(m_root.path(), QStringLiteral("P1"), QStringLiteral("TESTER"));
        m_commands.setSheetSource([] { return nullptr; });
    }

    QList<DialogRecord> messages() const {
        QList<DialogRecord> found;
        for (const DialogRecord& record : m_dialogs.transcript())
            if (record.kind == QLatin1String("message"))
                found << record;
        return found;
    }

    TempFolder m_root;
    ScopedScriptedDialogs m_dialogs;
    RunContext m_context;
    FakePageView m_view;
    PageCommands m_commands{m_context, m_view};
};

// Two output pages among other windows: the dialog offers both with the one in front as the current
// page, each prints in the windows' order, and a page that fails leaves the window unlocked.
TEST_F(PageCommandsViewTest, PrintOffersEveryOpenPageAndFreesTheLockWhenAPageFails) {
    QStringList printed;
    auto page = [&](const QString& name, bool fails) {
        return DruckFenster{name, [&printed, name, fails](const Druckauftrag&) -> bool {
                                if (fails)
                                    throw RunError(err::PathFileAccess, QStringLiteral("Drucker weg"));
                                printed << name;
                                return true;
                            }};
    };
    m_view.m_windows = {{"mdiAUTOSTART", {}}, page("mdiSEITE1", false), {"mdiEINGABE", {}},
                        page("mdiPSEITE1", true)};
    m_view.m_active = QStringLiteral("mdiPSEITE1");
    m_dialogs.queuePrinter(true);

    m_commands.drucken();

    ASSERT_EQ(m_dialogs.transcript().first().kind, QStringLiteral("printer"));
    const PrintDialogChoice offered = m_dialogs.transcript().first().print;
    EXPECT_EQ(offered.maxPage, 2);
    EXPECT_EQ(offered.fromPage, 2);
    EXPECT_EQ(printed, QStringList{"mdiSEITE1"});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().title, QStringLiteral("Drucken"));
    EXPECT_TRUE(messages().first().text.startsWith(QStringLiteral("VB-Fehler: 75\n")));
    EXPECT_EQ(m_view.m_locks, (QList<bool>{true, false}));
}

// While the window is locked (a page loads, or the pages print) a page key does nothing at all.
TEST_F(PageCommandsViewTest, ALockedWindowRunsNoPageCommand) {
    m_view.m_locked = true;
    m_view.m_windows = {{"mdiSEITE1", [](const Druckauftrag&) { return true; }}};
    m_commands.drucken();
    m_commands.kopie();
    m_commands.word();
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
    EXPECT_TRUE(m_view.m_locks.isEmpty());
    EXPECT_FALSE(QDir(m_commands.screenshotFolder()).exists());
}

// Kopie writes what the view shows in front, pixel for pixel, into the project's JPG folder.
TEST_F(PageCommandsViewTest, KopieSavesExactlyTheWindowInFront) {
    QImage front(3, 2, QImage::Format_RGB32);
    front.fill(Qt::white);
    front.setPixel(0, 0, qRgb(200, 10, 30));
    front.setPixel(2, 1, qRgb(0, 128, 255));
    m_view.m_front = front;
    m_dialogs.queueInput(QStringLiteral("Ansicht"));

    m_commands.kopie();

    const QString path = m_root.file(QStringLiteral("P1/JPG/Ansicht.bmp"));
    EXPECT_EQ(m_commands.screenshotFolder(), m_root.file(QStringLiteral("P1/JPG")));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "BMP"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), front);
    EXPECT_TRUE(messages().isEmpty());
}

// Without a window in front there is nothing to hand over: the box, no document, no lock.
TEST_F(PageCommandsViewTest, WordWithoutAWindowInFrontWritesNoDocument) {
    m_commands.word();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().title, QStringLiteral("Word"));
    EXPECT_TRUE(messages().first().text.startsWith(QStringLiteral("VB-Fehler: 91\n")));
    EXPECT_TRUE(m_commands.lastDocument().isEmpty());
    EXPECT_FALSE(QDir(m_commands.screenshotFolder()).exists());
    EXPECT_TRUE(m_view.m_locks.isEmpty());
}

} // namespace
} // namespace talur::test
