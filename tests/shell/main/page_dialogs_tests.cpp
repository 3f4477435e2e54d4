// The output page's dialogs in the main window: the page chooser of command panel 10, the page options
// opened by a click on the page (without blocking), the diagram options opened by a click on picture 11
// or 12 (modal), and a page options dialog that outlives its page.
#include "ShellFixture.h"

#include "page/frmANZEIGEN.h"
#include "page/frmKONTEXT.h"
#include "page/frmKONTEXT11.h"
#include "page/frmKONTEXT12.h"
#include "page/mdiSEITE1.h"
#include "platform/core/SystemInfo.h"
#include "platform/draw/PictureBox.h"
#include "shell/MainMenu.h"
#include "app/admin/DemoProject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace talur::test {

namespace {

// Fixture for the dialogs opened from the output page: the non-modal chooser and page options, and
// the modal diagram options.
class PageDialogsTest : public ShellTest {
protected:
    // The demo record TON-W1, active and never evaluated, recomputed: its page is shown.
    void showPage(const char* locale = "de_DE") {
        addDemoRecords({true});
        // The locale is overridden before start, so the dialogs' titles follow it.
        sys::overrideLocale(QString::fromLatin1(locale));
        ASSERT_EQ(start(), StartResult::Running);
        m_main->menus().action(QStringLiteral("mnuNEUBERECHNEN"))->trigger();
        ASSERT_NE(m_main->page(), nullptr);
    }

    // Returns the first visible top-level widget of type T, or nullptr once it is hidden or gone.
    // This suits the non-modal dialogs, which leave the test running.
    template <class T> static T* openDialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    static void press(QWidget* w) {
        // The press lands at (5,5) inside the widget and is delivered synchronously with
        // sendEvent.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    // Presses on a picture of the page; the modal dialog it opens is handed to `act` while it runs.
    void pressPicture(QWidget* picture, const std::function<void(QDialog*)>& act) {
        bool seen = false;
        // The zero timer fires inside the event loop of the modal dialog that the press opens,
        // while press is still waiting. act must close the dialog so that press can return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            seen = dialog != nullptr;
            if (dialog)
                act(dialog);
        });
        press(picture);
        // If no modal dialog was active when the timer fired, seen stays false.
        EXPECT_TRUE(seen);
    }
};

TEST_F(PageDialogsTest, ShowPanelOpensTheChooserAndOkShowsThePageMaximised) {
    struct Case {
        const char* locale;
        const char* title;
    } cases[] = {{"de_DE", "Anzeigen"}, {"en_US", "Show"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // SetUp is called again for each locale so every case starts from a fresh fixture. The
        // case ends with mnuBEENDEN_Click.
        SetUp();
        showPage(c.locale);
        QMdiSubWindow* window = m_main->mdiArea()->activeSubWindow();
        ASSERT_NE(window, nullptr);
        // The window is set to normal first, so the maximised state after OK comes from the
        // chooser.
        window->showNormal();
        m_main->panelClick(10);
        auto* chooser = openDialog<frmANZEIGEN>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(chooser->isModal());
        EXPECT_EQ(chooser->parentWidget(), m_main.get());
        EXPECT_EQ(chooser->windowTitle(), QString::fromLatin1(c.title));
        // With one page, both the page label and the page field show 1.
        EXPECT_EQ(chooser->lblSEITEN(1)->text(), QStringLiteral("1"));
        EXPECT_EQ(chooser->txtSEITE()->text(), QStringLiteral("1"));
        chooser->cmdOK()->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), window);
        // Deferred deletes are flushed so the chooser closed by OK is really gone before the
        // search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openDialog<frmANZEIGEN>(), nullptr);
        m_main->mnuBEENDEN_Click();
    }
}

TEST_F(PageDialogsTest, ClickOnThePageOpensItsOptionsWithoutBlockingAndOkRedrawsThePage) {
    showPage();
    mdiSEITE1* page = m_main->page();
    // HBOKF starts true. Unchecking it in the dialog disables chkBOKFS, and after OK both flags
    // are false.
    ASSERT_TRUE(page->seite().HBOKF());
    press(page->seitenflaeche());
    auto* options = openDialog<frmKONTEXT>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isModal());
    EXPECT_TRUE(options->chkBOKF()->isChecked());
    // The queued colour answers the colour dialog of cmdFARBEN(0) and becomes the page's colour.
    m_dialogs.queueColor(ColorRef(0xC0FFC0));
    options->cmdFARBEN(0)->click();
    options->chkBOKF()->click();
    EXPECT_FALSE(options->chkBOKFS()->isEnabled());
    options->cmdOK()->click();
    EXPECT_FALSE(page->seite().HBOKF());
    EXPECT_FALSE(page->seite().HBOKFS());
    EXPECT_EQ(page->seitenfarbe(), ColorRef(0xC0FFC0));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Opened again, the dialog starts from the page's state.
    press(page->seitenflaeche());
    options = openDialog<frmKONTEXT>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->chkBOKF()->isChecked());
    EXPECT_FALSE(options->chkBOKFS()->isChecked());
    options->cmdABBRECHEN()->click();
}

TEST_F(PageDialogsTest, OptionsLeftOpenAfterTheCloseCommandTouchNothing) {
    showPage();
    press(m_main->page()->seitenflaeche());
    auto* options = openDialog<frmKONTEXT>();
    ASSERT_NE(options, nullptr);
    // Panel 15 closes the page, and the flush deletes it. OK in the options dialog that is still
    // open must then run without any message.
    m_main->panelClick(15);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(m_main->page(), nullptr);
    options->chkBOKF()->click();
    options->cmdOK()->click();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

TEST_F(PageDialogsTest, ClicksOnTheDiagramsOpenTheirOptionsModalAndOkStoresForThePagesRecord) {
    showPage();
    mdiSEITE1* page = m_main->page();
    // The page's record ID is used to read the stored EPSE back from A1 for that same record.
    const int32_t record = page->seite().daten().ID;
    QString shown11, shown12;
    pressPicture(page->picBILD11(), [&](QDialog* dialog) {
        shown11 = dialog->objectName();
        EXPECT_EQ(dialog->parentWidget(), m_main.get());
        if (auto* d = qobject_cast<frmKONTEXT11*>(dialog)) {
            // In diagram 11, index 1 is chosen and confirmed with OK. Diagram 12 toggles chkGER
            // but cancels, and only A1's EPSE is checked afterwards.
            d->cboEPSE()->setCurrentIndex(1);
            d->cmdOK()->click();
        }
    });
    pressPicture(page->picBILD12(), [&](QDialog* dialog) {
        shown12 = dialog->objectName();
        if (auto* d = qobject_cast<frmKONTEXT12*>(dialog)) {
            d->chkGER()->setChecked(!d->chkGER()->isChecked());
            d->cmdABBRECHEN()->click();
        }
    });
    EXPECT_EQ(shown11, QStringLiteral("frmKONTEXT11"));
    EXPECT_EQ(shown12, QStringLiteral("frmKONTEXT12"));
    Recordset a1;
    a1.open(QStringLiteral("SELECT [EPSE] FROM [A1] WHERE [ID]=%1").arg(record), m_main->cnnX());
    ASSERT_FALSE(a1.eof());
    EXPECT_EQ(a1.value(QStringLiteral("EPSE")).toInt16(), 1);
    a1.close();
    // No modal dialog remains once both dialogs are closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace talur::test
