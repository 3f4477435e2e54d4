// Menus, start screen and about box.
#include "ShellFixture.h"

#include "platform/core/SystemInfo.h"
#include "shell/MainMenu.h"
#include "shell/clsADRESSE.h"
#include "shell/frmINFO.h"
#include "shell/mdiAUTOSTART.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>

namespace talur::test {

// Starts the shell and looks up every menu action by object name under the main window, comparing
// its caption, where & marks the mnemonic letter, and its enabled state with the table, so each
// new menu entry needs a row here.
TEST_F(ShellTest, MenuItemsExistWithTheirNamesCaptionsAndInitialStates) {
    ASSERT_EQ(start(), StartResult::Running);
    const MainMenu& menus = m_main->menus();
    // One expected menu entry: the object name, the caption as UTF-8 (several contain umlauts or
    // ß, hence fromUtf8 below), and whether the action starts enabled.
    struct Item {
        const char* name;
        const char* caption;
        bool enabled;
    } items[] = {
        {"mnuDATEI", "&Datei", true},
        {"mnuNEU", "&Neu", true},
        {"mnuOEFFNEN", "&Öffnen", true},
        {"mnuAUSWAHL", "&Auswahl", true},
        {"mnuEXPIMP", "&Export-Import", true},
        {"mnuEXPINF", "Export-&Inf.system", false},
        {"mnuLOESCHEN", "&Löschen", true},
        {"mnuSCHLIESSEN", "&Schließen", true},
        {"mnuSPEICHERN", "&Speichern", true},
        {"mnuBEENDEN", "&Beenden", true},
        {"mnuAUSWERTEN", "&Auswerten", true},
        {"mnuEINGABEGRAFIK", "&Eingabegrafik", false},
        {"mnuBERECHNEN", "&Berechnen", true},
        {"mnuMBERECHNEN", "&MBerechnen", false},
        {"mnuFBERECHNEN", "&FBerechnen", false},
        {"mnuNEUBERECHNEN", "&Neuberechnen", true},
        {"mnuANSICHT", "A&nsicht", true},
        {"mnuSEITEGANZ", "&Ganze Seite", true},
        {"mnuSEITENBREITE", "Seiten&breite", true},
        {"mnuSEITE100", "&Originalgröße (100 %)", true},
        {"mnuEXTRAS", "E&xtras", true},
        {"mnuVVORGABEN", "&Vorgaben", false},
        {"mnuVEVORGABEN", "&Elektronikvorgaben", true},
        {"mnuWERKZEUGE", "&Werkzeuge", false},
        {"mnuTEXT", "&Text", true},
        {"mnuPOLYGON", "&Polygon", true},
        {"mnuKREIS", "&Kreisbogen", true},
        {"mnuANPASSEN", "Parameter &anpassen", true},
        {"mnuKOMPRIMIEREN", "&Komprimieren", true},
        {"mnuFRAGEZEICHEN", "&?", true},
        {"mnuHILFE", "&Hilfe", true},
        {"mnuREADME", "&ReadMe", true},
        {"mnuHINWEISE", "Hin&weise", true},
        {"mnuINFO", "&Info", true},
    };
    // The table has 34 rows and MainMenu::names() must report exactly that many, so a menu added
    // without a row, or a row left for a removed menu, fails here even if every lookup below
    // succeeds.
    EXPECT_EQ(menus.names().size(), qsizetype(std::size(items)));
    for (const Item& item : items) {
        // Tags every failure in this iteration with the menu name, so a wrong caption or state
        // says which entry it belongs to.
        SCOPED_TRACE(item.name);
        // findChild searches all descendants of the main window, so actions inside sub-menus are
        // found too; the names are plain ASCII, so fromLatin1 is enough.
        const auto* action = m_main->findChild<QAction*>(QString::fromLatin1(item.name));
        // ASSERT_NE returns from the whole test, so the first missing action hides any mismatch in
        // later rows.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->isEnabled(), item.enabled);
    }
    // The menus of the menu bar, in order.
    QStringList top;
    // The menu bar's actions come in bar order, one per top-level menu, so their object names give
    // the left-to-right sequence.
    for (const QAction* action : m_main->menuBar()->actions())
        top << action->objectName();
    EXPECT_EQ(top, (QStringList{"mnuDATEI", "mnuAUSWERTEN", "mnuANSICHT", "mnuEXTRAS", "mnuFRAGEZEICHEN"}));
    // The graphic tools sit in their own sub-menu.
    EXPECT_EQ(menus.menu(QStringLiteral("mnuWERKZEUGE"))->actions().size(), 3);
}

// The locale is overridden before start(), so the menus checked are the ones the started shell
// shows under en_US.
TEST_F(ShellTest, EnglishMenuCaptions) {
    sys::overrideLocale(QStringLiteral("en_US"));
    ASSERT_EQ(start(), StartResult::Running);
    const MainMenu& menus = m_main->menus();
    // Only a subset is checked; some rows, such as the ReadMe, Info and export entries, expect the
    // same text as the German table above.
    const QPair<const char*, const char*> items[] = {
        {"mnuSCHLIESSEN", "&Done"},
        {"mnuEINGABEGRAFIK", "&Graphics of Input Data"},
        {"mnuNEUBERECHNEN", "Calculate &First"},
        {"mnuFBERECHNEN", "Calculate &Next"},
        {"mnuANSICHT", "&View"},
        {"mnuSEITENBREITE", "Page &Width"},
        {"mnuEXTRAS", "Tools"},
        {"mnuWERKZEUGE", "Grafic Tools"},
        {"mnuKREIS", "Circle"},
        {"mnuANPASSEN", "&Fit Parameters"},
        {"mnuKOMPRIMIEREN", "Compact Database"},
        {"mnuHILFE", "Help"},
        {"mnuREADME", "&ReadMe"},
        {"mnuEXPINF", "Export-&Inf.system"},
        {"mnuINFO", "&Info"},
    };
    // On failure the menu name is streamed after the message, as a name missing from MainMenu
    // would make action() the thing to look at.
    for (const auto& [name, caption] : items)
        EXPECT_EQ(menus.action(QString::fromLatin1(name))->text(), QString::fromUtf8(caption)) << name;
}

// Checks the start screen as the only MDI child after start, its fixed texts and the show, set and
// hide cycle of its progress bar.
TEST_F(ShellTest, StartScreenIsAMaximisedChildWithTitleVersionAndHiddenProgressBar) {
    ASSERT_EQ(start(), StartResult::Running);
    mdiAUTOSTART* screen = m_main->startScreen();
    ASSERT_NE(screen, nullptr);
    // Right after start the MDI area must hold exactly one sub-window, the start screen's, and it
    // is maximised.
    const QList<QMdiSubWindow*> children = m_main->mdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_TRUE(children[0]->isMaximized());
    EXPECT_EQ(screen->title(), QStringLiteral("Verolan"));
    EXPECT_EQ(screen->subtitle(), QStringLiteral("Sedimo"));
    EXPECT_EQ(screen->version(), QStringLiteral("Version Februar 2002"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblKOPF_0"))->text(),
              QStringLiteral("Quenvarra-Stiftung für Geotechnik"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblKOPF_2"))->text(),
              QStringLiteral("Vorsitzender: Prof. Dr.-Ing. Erika Mustermann"));
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("lblKOPF_3"))
                    ->text()
                    .startsWith(QStringLiteral("Telefon: ")));

    // The bar starts hidden; setProgress keeps values in range, so 40 reads back as 40 while 140
    // reads back as 100.
    EXPECT_FALSE(screen->progressShown());
    screen->showProgress();
    screen->setProgress(40);
    EXPECT_TRUE(screen->progressShown());
    EXPECT_EQ(screen->progress(), 40);
    screen->setProgress(140);
    EXPECT_EQ(screen->progress(), 100);
    screen->hideProgress();
    EXPECT_FALSE(screen->progressShown());
}

// The parts of the start screen that must never cover one another.
QList<QWidget*> startScreenParts(mdiAUTOSTART& screen) {
    // findChild gives null for a name not found; callers check each entry with ASSERT_NE before
    // using it.
    QList<QWidget*> parts;
    // The six widgets that must not overlap; their order only decides how pairs are named in
    // failure messages.
    for (const char* name : {"fraKOPF", "lblTITEL", "lblUNTERTITEL", "imgDIA", "lblVERSION", "pgbBERECHNEN"})
        parts << screen.findChild<QWidget*>(QString::fromLatin1(name));
    return parts;
}

// Maps the widget's top-left corner into the start screen's coordinates and keeps its size, so
// widgets nested in the header frame compare with direct children of the screen.
QRect inScreen(mdiAUTOSTART& screen, const QWidget* part) {
    return QRect(part->mapTo(&screen, QPoint(0, 0)), part->size());
}

// The text a label really covers, not its whole cell.
QRect textRect(mdiAUTOSTART& screen, const QLabel* label) {
    // Measures the label's text inside its contents rectangle with the label's own alignment plus
    // word wrap, so a short centred title in a wide label gives a narrow rectangle in the middle,
    // not the whole cell.
    QRect text = label->fontMetrics().boundingRect(label->contentsRect(),
                                                   int(label->alignment()) | Qt::TextWordWrap, label->text());
    // The measured rectangle is relative to the label; moving it by the label's offset puts it
    // into the start screen's coordinates like inScreen.
    text.translate(label->mapTo(&screen, QPoint(0, 0)));
    return text;
}

// Lays out a fresh start screen at four sizes, from a short 800x520 to 1920x1100, with the
// progress bar shown, and checks that every part stays inside the window, keeps a non-empty size
// and never overlaps another.
TEST(StartScreen, NothingOverlapsFromSmallToLargeWindows) {
    for (const QSize size : {QSize(800, 600), QSize(800, 520), QSize(1366, 700), QSize(1920, 1100)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // Language 3 is the one the about-box cases below pair with the German texts.
        mdiAUTOSTART screen(3);
        screen.resize(size);
        screen.show();
        screen.showProgress(); // the bar too, as it is during a computation
        // Lets pending layout and show events run, so the geometries read below are the final
        // ones.
        QApplication::processEvents();
        // If the layout's minimum size exceeded the requested size, the window would have grown;
        // equality means everything fits.
        ASSERT_EQ(screen.size(), size) << "fits without growing the window";
        const QList<QWidget*> parts = startScreenParts(screen);
        for (QWidget* part : parts) {
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(screen.rect().contains(inScreen(screen, part))) << part->objectName().toStdString();
            EXPECT_FALSE(part->size().isEmpty()) << part->objectName().toStdString();
        }
        // Each unordered pair is tested once, since j starts after i: six parts give 15 checks.
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(inScreen(screen, parts[i]).intersects(inScreen(screen, parts[j])))
                    << parts[i]->objectName().toStdString() << " / " << parts[j]->objectName().toStdString();

        // Inside the address frame: the lines one below the other, the emblem beside them.
        const auto* frame = screen.findChild<QFrame*>(QStringLiteral("fraKOPF"));
        // The emblem is measured as its pixmap's device-independent size placed at the label's
        // contents corner, so on a high-DPI screen the drawn picture counts, not the label's whole
        // cell.
        const auto* logo = screen.findChild<QLabel*>(QStringLiteral("imgZANT"));
        const QRect emblem(logo->mapTo(&screen, logo->contentsRect().topLeft()),
                           logo->pixmap().deviceIndependentSize().toSize());
        EXPECT_TRUE(inScreen(screen, frame).contains(inScreen(screen, logo)));
        int previousBottom = -1;
        for (int i = 0; i < 4; ++i) {
            const auto* line = screen.findChild<QLabel*>(QStringLiteral("lblKOPF_%1").arg(i));
            const QRect text = textRect(screen, line);
            EXPECT_FALSE(text.intersects(emblem)) << i;
            EXPECT_GT(text.top(), previousBottom) << i;
            previousBottom = text.bottom();
        }
        // The title centred above the subtitle, the version at the left below the progress bar.
        const auto* title = screen.findChild<QLabel*>(QStringLiteral("lblTITEL"));
        const QRect titleText = textRect(screen, title);
        // The title's text centre must lie within 2 pixels of the middle: at 1366 wide that is
        // 683.
        EXPECT_NEAR(titleText.center().x(), size.width() / 2.0, 2.0);
        const QRect subtitleText =
            textRect(screen, screen.findChild<QLabel*>(QStringLiteral("lblUNTERTITEL")));
        EXPECT_LT(titleText.bottom(), subtitleText.top());
        const auto* bar = screen.findChild<QProgressBar*>(QStringLiteral("pgbBERECHNEN"));
        const auto* version = screen.findChild<QLabel*>(QStringLiteral("lblVERSION"));
        // The bar is exactly a quarter of the width with integer division, e.g. 1366 / 4 = 341; it
        // sits above the version label at the same x, and the version starts within the first
        // tenth, e.g. before x 80 at 800 wide.
        EXPECT_EQ(bar->width(), size.width() / 4);
        EXPECT_LT(bar->geometry().bottom(), version->geometry().top());
        EXPECT_EQ(bar->x(), version->x());
        EXPECT_LT(version->x(), size.width() / 10);
    }
}

// Language 1 gives the English texts; the progress bar is never shown here, so it must still be
// hidden after layout.
TEST(StartScreen, EnglishAddressAndTheDiagramAtItsSizeInALargeWindow) {
    mdiAUTOSTART screen(1);
    screen.resize(1600, 1000);
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.version(), QStringLiteral("Version February 2002"));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblKOPF_2"))->text().left(16),
              QStringLiteral("Head of Found.: "));
    const auto* frame = screen.findChild<QFrame*>(QStringLiteral("fraKOPF"));
    // The header frame spans 98 % of the width: at 1600 that is 1568, within 2 pixels.
    EXPECT_NEAR(frame->width(), 0.98 * screen.width(), 2.0);
    const QWidget* diagram = screen.findChild<QWidget*>(QStringLiteral("imgDIA"));
    // In a large window the diagram gets at least 300x210 and lies in the right half, past x 800.
    EXPECT_GE(diagram->width(), 300);
    EXPECT_GE(diagram->height(), 210);
    EXPECT_GT(diagram->x(), screen.width() / 2);
    EXPECT_TRUE(screen.findChild<QProgressBar*>(QStringLiteral("pgbBERECHNEN"))->isHidden());
}

// Builds the about box and an address object for the same language, 3 giving German and 1 English,
// and checks that the eight address lines are composed from the address fields behind
// language-specific prefixes.
TEST(AboutBox, TextsInBothLanguages) {
    struct Case {
        int sprache;
        const char* caption;
        const char* button;
        const char* chair;
        const char* phone;
        const char* developers;
    } cases[] = {
        {3, "Info zu TALUR", "Schließen", "Vorsitzender: ", "Telefon: ", "Programmentwicklung: "},
        {1, "Info of TALUR", "Done", "Head of Found.: ", "Phone: ", "Program developed by: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprache);
        frmINFO info(c.sprache);
        const clsADRESSE address(c.sprache);
        // The expected captions are ASCII, so fromLatin1 fits; the button text goes through
        // fromUtf8 because the German one contains ß.
        EXPECT_EQ(info.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(info.buttonCaption(), QString::fromUtf8(c.button));
        EXPECT_EQ(info.lblORB(0), address.FIRMA1());
        EXPECT_EQ(info.lblORB(1), address.FIRMA2());
        EXPECT_EQ(info.lblORB(2), address.STR() + QStringLiteral(", ") + address.PLZ());
        EXPECT_EQ(info.lblORB(3), QString::fromLatin1(c.chair) + address.VORSITZ());
        EXPECT_EQ(info.lblORB(4), QString::fromLatin1(c.phone) + address.TEL());
        EXPECT_EQ(info.lblORB(5), QStringLiteral("Fax: ") + address.FAX());
        EXPECT_EQ(info.lblORB(6), QStringLiteral("E-Mail: ") + address.EMAIL());
        EXPECT_EQ(info.lblORB(7), QStringLiteral("Internet: ") + address.URL());
        EXPECT_EQ(info.lblINFO(0), QStringLiteral("Orvalis"));
        EXPECT_EQ(info.lblINFO(1), QStringLiteral("Verolan"));
        EXPECT_EQ(info.lblINFO(2), QStringLiteral("Sedimo"));
        EXPECT_TRUE(info.lblINFO(4).startsWith(QStringLiteral("Version ")));
        EXPECT_TRUE(info.lblINFO(5).contains(QStringLiteral("Quenvarra")));
        EXPECT_TRUE(info.lblINFO(6).startsWith(QString::fromLatin1(c.developers)));
    }
}

// Traced cases: 49 x's then ", B" puts the comma at position 50, so what follows becomes " ...".
// With "A, " first, the comma at position 2 is kept and the one at 53 cuts. Fifty z's then ",z"
// cut at 51 and still gain the space. No comma leaves even 60 characters unchanged.
TEST(AboutBox, DeveloperNamesAreCutAfterTheCommaAtOrBeyondPositionFifty) {
    const QString fifty = QString(49, QLatin1Char('x')); // a comma right after this is at position 50
    struct Case {
        QString names;
        QString shown;
    } cases[] = {
        {QStringLiteral("A. Alpha, B. Beta"), QStringLiteral("A. Alpha, B. Beta")},
        {fifty + QStringLiteral(", B"), fifty + QStringLiteral(", ...")},
        {QStringLiteral("A, ") + fifty + QStringLiteral(", C"),
         QStringLiteral("A, ") + fifty + QStringLiteral(", ...")},
        {QString(60, QLatin1Char('y')), QString(60, QLatin1Char('y'))}, // long, no comma: unchanged
        {QString(50, QLatin1Char('z')) + QStringLiteral(",z"),
         QString(50, QLatin1Char('z')) + QStringLiteral(", ...")},
    };
    // developerText is static, so the cutting rule is tested without building a dialog.
    for (const Case& c : cases)
        EXPECT_EQ(frmINFO::developerText(c.names), c.shown) << c.names.toStdString();
}

// Language 2 is neither of the two with texts: company lines and postal code come back empty,
// while the street is the same as in German.
TEST(Address, LanguageDependentLinesAreEmptyForOtherLanguages) {
    const clsADRESSE german(3), english(1), other(2);
    EXPECT_EQ(german.FIRMA1(), QStringLiteral("Quenvarra-Stiftung für Geotechnik"));
    EXPECT_EQ(english.FIRMA1(), QStringLiteral("Quenvarra Foundation for Geotechnics"));
    EXPECT_TRUE(other.FIRMA1().isEmpty());
    EXPECT_TRUE(other.FIRMA2().isEmpty());
    EXPECT_TRUE(other.PLZ().isEmpty());
    EXPECT_EQ(other.STR(), german.STR());
    EXPECT_TRUE(german.EMAIL().endsWith(QStringLiteral(".example")));
    EXPECT_TRUE(german.URL().endsWith(QStringLiteral(".example")));
}

// The standard rectangle is 80 % of the area, centred: 1366 × 0.8 = 1092.8 gives 1093 wide, x =
// (1366 − 1093) / 2 = 136, height 576, y = 24 + (720 − 576) / 2 = 96.
TEST(RestoredGeometry, APartOfTheAvailableAreaOrTheRememberedOneWhenItFits) {
    // The usable area starts at y 24, so a remembered rectangle at y 0 reaches above it and is
    // refused.
    const QRect available(0, 24, 1366, 720);
    const QRect standard(136, 96, 1093, 576); // 80 %, centred
    struct Case {
        const char* what;
        QRect remembered;
        QRect restored;
    } cases[] = {
        {"nothing remembered", QRect(), standard},
        {"remembered, on the screen", QRect(50, 60, 900, 600), QRect(50, 60, 900, 600)},
        {"title bar above the top edge", QRect(0, 0, 1366, 744), standard},
        {"off the right edge", QRect(900, 100, 800, 500), standard},
        {"too small to use", QRect(100, 100, 200, 120), standard},
        {"the whole area", available, available},
    };
    // A remembered rectangle is kept only when it lies inside the area and is large enough: 900 +
    // 800 ends past 1366, and 200x120 is too small, so both fall back to the standard.
    for (const Case& c : cases) {
        const QRect restored = restoredGeometry(available, c.remembered);
        EXPECT_EQ(restored, c.restored) << c.what;
        // Whatever the case, the result must lie inside the usable area.
        EXPECT_TRUE(available.contains(restored)) << c.what;
    }
    // A screen smaller than the smallest usable size still gets its 80 %.
    EXPECT_EQ(restoredGeometry(QRect(0, 0, 600, 400), QRect(0, 0, 600, 400)), QRect(0, 0, 600, 400));
    // The 100x100 request is refused, so the 600x400 screen gets 480x320 at (60, 40), the leftover
    // 120 and 80 split evenly.
    EXPECT_EQ(restoredGeometry(QRect(0, 0, 600, 400), QRect(10, 10, 100, 100)), QRect(60, 40, 480, 320));
}

TEST_F(ShellTest, RestoredWindowLiesOnTheScreenAndIsRememberedForTheNextStart) {
    ASSERT_EQ(start(), StartResult::Running);
    // The window starts maximised, while normalGeometry holds the rectangle it returns to when
    // restored: 80 % wide and centred vertically, each within a pixel.
    const QRect available = m_main->screen()->availableGeometry();
    const QRect normal = m_main->normalGeometry();
    EXPECT_TRUE(available.contains(normal));
    EXPECT_NEAR(normal.width(), 0.8 * available.width(), 1.0);
    EXPECT_NEAR(normal.center().y(), available.center().y(), 1.0);
    EXPECT_TRUE(m_main->isMaximized());

    // The user restores the window and moves it; the next start restores to that place.
    m_main->showNormal();
    // Inset by 40 and 30 and smaller by 100 and 150, the moved rectangle stays inside the usable
    // area, so the next start must accept it.
    const QRect moved(available.x() + 40, available.y() + 30, available.width() - 100,
                      available.height() - 150);
    m_main->setGeometry(moved);
    // Quitting stores the normal geometry as "x,y,w,h" under TALUR/Fenster, not under Extras, and
    // hides the window.
    m_main->mnuBEENDEN_Click();
    ASSERT_FALSE(m_main->isVisible());
    EXPECT_EQ(
        sys::getSetting(QStringLiteral("TALUR"), QStringLiteral("Fenster")),
        QStringLiteral("%1,%2,%3,%4").arg(moved.x()).arg(moved.y()).arg(moved.width()).arg(moved.height()));
    EXPECT_TRUE(sys::getSetting(QStringLiteral("Extras"), QStringLiteral("Fenster")).isEmpty());
    // A second start reads that setting and restores exactly the moved rectangle.
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->normalGeometry(), moved);

    // A remembered place that is no longer on the screen gives way to the standard one.
    sys::saveSetting(QStringLiteral("TALUR"), QStringLiteral("Fenster"), QStringLiteral("-500,-40,900,700"));
    m_main->mnuBEENDEN_Click();
    // Quitting writes the window's own geometry over the key, as checked above, so the off-screen
    // value is saved again afterwards for the next start to read.
    sys::saveSetting(QStringLiteral("TALUR"), QStringLiteral("Fenster"), QStringLiteral("-500,-40,900,700"));
    ASSERT_EQ(start(), StartResult::Running);
    // A window at x −500 and y −40 is not inside the usable area, so the start falls back to the
    // standard rectangle.
    EXPECT_EQ(m_main->normalGeometry(), restoredGeometry(available, QRect()));
}

// Adds a second child window and activates it, then tries to activate the start screen; the page
// must stay active, so the start screen never comes in front of other children.
TEST_F(ShellTest, StartScreenStaysBehindOtherChildWindows) {
    ASSERT_EQ(start(), StartResult::Running);
    // addSubWindow wraps the page in a sub-window that becomes its parent, so the page needs no
    // delete here.
    auto* page = new QWidget;
    QMdiSubWindow* pageWindow = m_main->mdiArea()->addSubWindow(page);
    pageWindow->show();
    m_main->mdiArea()->setActiveSubWindow(pageWindow);
    // The sub-window list is in creation order by default, so its first entry is the start screen
    // made at start.
    QMdiSubWindow* startWindow = m_main->mdiArea()->subWindowList().first();
    m_main->mdiArea()->setActiveSubWindow(startWindow);
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), pageWindow);
}

} // namespace talur::test
