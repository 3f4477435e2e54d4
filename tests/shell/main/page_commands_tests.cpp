// The output page's command panels on the main window: Drucken with the print dialog and the lock while
// printing, Kopie as a bitmap file of the active child window, Word as a document of the page's pictures.
#include "ShellFixture.h"

#include "page/DocxTeile.h"
#include "page/mdiSEITE1.h"
#include "platform/core/RunError.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PrinterTarget.h"
#include "shell/MainMenu.h"
#include "shell/MainPageCommands.h"
#include "shell/StatusPanels.h"
#include "app/admin/DemoProject.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QXmlStreamReader>
#include <zip.h>

namespace talur::test {

namespace {

// Fixture for the page command panels on the main window. Each test first calls showPage, which
// leaves a computed output page on screen. It also swaps the document opener of the window's
// MainPageCommands for a recorder, so Word results are captured as paths rather than handed to a
// real program.
class PageCommandsTest : public ShellTest {
protected:
    // The demo's first record, active and never evaluated, recomputed: its page is shown.
    void showPage() {
        // One demo record, marked as in the comment above. The run must reach Running before the
        // menus and the page exist.
        addDemoRecords({true});
        ASSERT_EQ(start(), StartResult::Running);
        // The Auswerten menu is popped up and hidden once before mnuNEUBERECHNEN is triggered, in
        // the order a user would open it.
        QMenu* menu = m_main->menus().menu(QStringLiteral("mnuAUSWERTEN"));
        menu->popup(QPoint(0, 0));
        menu->hide();
        m_main->menus().action(QStringLiteral("mnuNEUBERECHNEN"))->trigger();
        ASSERT_NE(m_main->page(), nullptr);
        m_commands = m_main->findChild<MainPageCommands*>();
        ASSERT_NE(m_commands, nullptr);
        // The opener appends each path to m_opened and returns m_openerWorks. Tests set that flag
        // to false to play a system with no program for Word documents.
        m_commands->setDocumentOpener([this](const QString& path) {
            m_opened << path;
            return m_openerWorks;
        });
        // Clearing the transcript drops the boxes from start-up and recompute, so each test counts
        // only the dialogs its own command opened.
        m_dialogs.clearTranscript();
    }

    // Kopie and Word both write into this JPG folder of project P1.
    QString jpgFolder() const { return projectsFolder() + QStringLiteral("/P1/JPG"); }

    QStringList filesIn(const QString& folder) const {
        // Hidden files are listed too, so a leftover temporary file would still show up. Sorting
        // by name keeps the compared lists in a fixed order.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Filters the dialog transcript by kind, such as "printer", "input" or "message".
    QList<DialogRecord> boxes(const char* kind) const {
        QList<DialogRecord> found;
        for (const DialogRecord& record : m_dialogs.transcript())
            if (record.kind == QLatin1String(kind))
                found << record;
        return found;
    }

    MainPageCommands* m_commands = nullptr;
    QStringList m_opened;
    bool m_openerWorks = true;
};

// ---- Drucken --------------------------------------------------------------------------------------------

TEST_F(PageCommandsTest, CancelInThePrintDialogPrintsNothingAndShowsNothing) {
    // The sheet source counts its calls and returns no target. With the print dialog cancelled it
    // must never be reached, so sheets stays 0.
    showPage();
    int sheets = 0;
    m_commands->setSheetSource([&]() -> std::unique_ptr<DrawTarget> {
        ++sheets;
        return nullptr;
    });
    // An empty choice answers the print dialog with Cancel.
    m_dialogs.queuePrintChoice(std::nullopt);
    m_main->panelClick(11);
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    const DialogRecord& dialog = m_dialogs.transcript().first();
    EXPECT_EQ(dialog.kind, QStringLiteral("printer"));
    EXPECT_EQ(dialog.print.flags, 524308);
    // Only one page is shown, so the offered range runs from 1 to 1.
    EXPECT_EQ(dialog.print.minPage, 1);
    EXPECT_EQ(dialog.print.maxPage, 1);
    EXPECT_EQ(dialog.print.fromPage, 1);
    EXPECT_EQ(dialog.print.toPage, 1);
    EXPECT_EQ(sheets, 0);
    EXPECT_FALSE(m_main->locked());
    // Even after a cancel, panel 11 springs back to raised, the window is unlocked and no override
    // cursor is left.
    EXPECT_EQ(m_main->stbMAIN().panel(11)->bevel(), StatusPanel::Bevel::Raised);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PageCommandsTest, PrintingWritesThePageAndLocksMenusPanelsAndClosingMeanwhile) {
    showPage();
    TempFolder out;
    const QString pdf = out.file(QStringLiteral("seite.pdf"));
    bool locked = false, menuEnabled = true, panelsEnabled = true, closed = true, busy = false;
    // The sheet source runs in the middle of printing. It samples the lock, the menu bar, the
    // status bar, the cursor and a close attempt at that moment. After the command, all of these
    // must be back to normal.
    m_commands->setSheetSource([&]() -> std::unique_ptr<DrawTarget> {
        locked = m_main->locked();
        menuEnabled = m_main->menuBar()->isEnabled();
        panelsEnabled = m_main->stbMAIN().isEnabled();
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // close() returns false because the main window refuses to close while it prints.
        closed = m_main->close();
        // The page is drawn into a PDF file, which must come out larger than 1000 bytes.
        return std::make_unique<PrinterTarget>(pdf, 72);
    });
    // mnuDATEI is already disabled while the page is shown. Unlocking after printing must leave it
    // disabled, while mnuAUSWERTEN stays enabled.
    ASSERT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI"))); // while the page is shown
    m_dialogs.queuePrinter(true);
    m_main->panelClick(11);
    EXPECT_FALSE(m_main->menus().isEnabled(QStringLiteral("mnuDATEI")));
    EXPECT_TRUE(m_main->menus().isEnabled(QStringLiteral("mnuAUSWERTEN")));
    EXPECT_TRUE(locked);
    EXPECT_FALSE(menuEnabled);
    EXPECT_FALSE(panelsEnabled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(busy);
    EXPECT_GT(QFile(pdf).size(), 1000);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_FALSE(m_main->locked());
    EXPECT_TRUE(m_main->menuBar()->isEnabled());
    EXPECT_TRUE(m_main->stbMAIN().isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PageCommandsTest, CtrlPOnThePageOpensThePrintDialog) {
    showPage();
    // Ctrl+P sent to the page itself reaches the same print dialog as panel 11.
    QTest::keyClick(m_main->page(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(boxes("printer").size(), 1);
}

TEST_F(PageCommandsTest, NoSheetMakesThePageReportItAndTheCommandEnds) {
    showPage();
    m_commands->setSheetSource([] { return nullptr; });
    m_dialogs.queuePrinter(true);
    // With no sheet, the page reports this in a box titled "Drucken von Seite 1". The queued
    // Cancel answers that box, and the lock must be freed afterwards.
    m_dialogs.queueAnswer(MsgAnswer::Cancel);
    m_main->panelClick(11);
    ASSERT_EQ(boxes("message").size(), 1);
    EXPECT_EQ(boxes("message").first().title, QStringLiteral("Drucken von Seite 1"));
    EXPECT_FALSE(m_main->locked());
}

// ---- Kopie ----------------------------------------------------------------------------------------------

TEST_F(PageCommandsTest, KopieProposesTheRecordPanelWithMinusOneAndSavesNothingWithoutAName) {
    showPage();
    // Each case sets panel 6, the record panel, and checks the proposed name. The proposal is the
    // panel text with "/" replaced by "_" and "-1" appended, so "-" becomes "--1" and "B/12"
    // becomes "B_12-1".
    struct Case {
        const char* name;
        const char* panel;
        const char* proposal;
        std::optional<QString> answer;
    } cases[] = {
        {"no record, empty answer", "-", "--1", QString()},
        {"no record, cancel", "-", "--1", std::nullopt},
        {"identifier with a slash", "B/12", "B_12-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_main->stbMAIN().setPanel(6, QString::fromLatin1(c.panel), QString());
        m_dialogs.clearTranscript();
        // An empty answer and a cancel (nullopt) both save nothing.
        m_dialogs.queueInput(c.answer);
        m_main->panelClick(12);
        ASSERT_EQ(m_dialogs.transcript().size(), 1);
        const DialogRecord& box = m_dialogs.transcript().first();
        const QString proposal = QString::fromLatin1(c.proposal);
        EXPECT_EQ(box.kind, QStringLiteral("input"));
        EXPECT_EQ(box.title, QStringLiteral("KOPIE"));
        EXPECT_EQ(box.defaultText, proposal);
        // The prompt shows the full proposed path in native separators, with .bmp appended.
        EXPECT_EQ(box.text,
                  QStringLiteral("Bitte bestätigen oder ändern Sie den Dateinamen. Vorgabe: ") +
                      QDir::toNativeSeparators(jpgFolder() + u'/' + proposal + QStringLiteral(".bmp")));
        // The folder is there, and empty.
        EXPECT_TRUE(QDir(jpgFolder()).exists());
        // The folder is created before the input box is shown, yet neither answer writes a file
        // into it.
        EXPECT_TRUE(filesIn(jpgFolder()).isEmpty());
    }
}

TEST_F(PageCommandsTest, KopieSavesTheActiveChildWindowAsABitmapAndOverwritesAnOldOne) {
    showPage();
    ASSERT_TRUE(QDir().mkpath(jpgFolder()));
    const QString path = jpgFolder() + QStringLiteral("/Ansicht.bmp");
    {
        // A three-byte file of the same name is written first. The later load as BMP can only
        // succeed if the command replaced it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    m_dialogs.queueInput(QStringLiteral("Ansicht"));
    m_main->panelClick(12);
    QImage image;
    ASSERT_TRUE(image.load(path, "BMP"));
    // The bitmap has exactly the size of the active MDI subwindow.
    EXPECT_EQ(image.size(), m_main->mdiArea()->currentSubWindow()->size());
    EXPECT_EQ(filesIn(jpgFolder()), QStringList{QStringLiteral("Ansicht.bmp")}); // no temporary file left
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PageCommandsTest, KopieRefusesANameThatLeavesTheFolder) {
    showPage();
    // "../Ansicht" would resolve to P1/Ansicht.bmp, outside the JPG folder. The command refuses it
    // and reports error 75 in a box titled Kopie.
    m_dialogs.queueInput(QStringLiteral("../Ansicht"));
    m_main->panelClick(12);
    EXPECT_FALSE(QFile::exists(projectsFolder() + QStringLiteral("/P1/Ansicht.bmp")));
    ASSERT_EQ(boxes("message").size(), 1);
    EXPECT_EQ(boxes("message").first().title, QStringLiteral("Kopie"));
    EXPECT_TRUE(boxes("message").first().text.startsWith(QStringLiteral("VB-Fehler: 75\n")));
}

// ---- Word -----------------------------------------------------------------------------------------------

TEST_F(PageCommandsTest, WordWritesTheVisiblePictureBoxesAndOpensTheDocument) {
    showPage();
    const QString record = m_main->stbMAIN().panel(6)->text();
    // With picBILD14 hidden, the document gets one picture fewer: 4 here, against 5 in the next
    // test, where nothing is hidden.
    m_main->page()->picBILD14()->hide();
    m_main->panelClick(13);
    // The document is named after the record panel text with a counter. The first transfer gets
    // "-1.docx", the next "-2.docx".
    const QString first = jpgFolder() + u'/' + record + QStringLiteral("-1.docx");
    EXPECT_EQ(m_opened, QStringList{first});
    EXPECT_EQ(m_commands->lastDocument(), first);
    // documentContent yields the document's texts and its count of pictures.
    const auto [texts, pictures] = documentContent(first);
    EXPECT_EQ(texts, (QStringList{"Kompressionskurven", "Mohrsche Bruchkurven", "Ohdesche Parameter, Bezugswerte",
                                  "Coulombsche Scherparameter, Spannungsgrenzen"}));
    EXPECT_EQ(pictures, 4);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    // A second transfer leaves the first document alone.
    m_main->panelClick(13);
    EXPECT_EQ(m_opened.last(), jpgFolder() + u'/' + record + QStringLiteral("-2.docx"));
    EXPECT_EQ(filesIn(jpgFolder()), (QStringList{record + "-1.docx", record + "-2.docx"}));
}

TEST_F(PageCommandsTest, WordWithoutAnApplicationKeepsTheDocumentAndShowsWhereItIs) {
    showPage();
    // With the opener failing, the document must still exist, and the box names its path.
    m_openerWorks = false;
    m_main->panelClick(13);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(QFile::exists(m_opened.first()));
    ASSERT_EQ(boxes("message").size(), 1);
    const DialogRecord box = boxes("message").first();
    EXPECT_EQ(box.title, QStringLiteral("Word"));
    EXPECT_EQ(box.text,
              QStringLiteral("Für Word-Dokumente ist kein Programm eingerichtet. Das Dokument wurde "
                             "gespeichert als\n") +
                  QDir::toNativeSeparators(m_opened.first()));
    EXPECT_EQ(documentContent(m_opened.first()).second, 5);
}

TEST_F(PageCommandsTest, AutoCadOnlySpringsBack) {
    showPage();
    // Panel 14 is pressed in before the click. The click only raises it again, opens no dialog and
    // does not create the JPG folder.
    m_main->stbMAIN().panel(14)->setBevel(StatusPanel::Bevel::Inset);
    m_main->panelClick(14);
    EXPECT_EQ(m_main->stbMAIN().panel(14)->bevel(), StatusPanel::Bevel::Raised);
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
    EXPECT_FALSE(QDir(jpgFolder()).exists());
}

} // namespace
} // namespace talur::test
