#include "shell/MainWindow.h"

#include "page/mdiSEITE1.h"
#include "platform/core/DialogService.h"
#include "platform/core/FileOps.h"
#include "platform/core/Services.h"
#include "platform/core/SystemInfo.h"
#include "shell/BusyCursor.h"
#include "shell/MainAnpassung.h"
#include "shell/MainMenu.h"
#include "shell/MainHelp.h"
#include "shell/MainPageCommands.h"
#include "shell/MainRecords.h"
#include "shell/MainVorgaben.h"
#include "shell/PanelSteps.h"
#include "shell/Product.h"
#include "shell/StatusPanels.h"
#include "shell/frmINFO.h"
#include "shell/mdiAUTOSTART.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTimer>

namespace talur {

namespace {

// The program's own settings, apart from the frame program's.
const QString kSettings = QStringLiteral("TALUR");
const QString kWindowKey = QStringLiteral("Fenster");
const QString kPageViewKey = QStringLiteral("Seitenansicht");

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect rectFromText(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

const struct {
    const char* action;
    Seitenansicht view;
    const char* setting;
} kPageViews[] = {
    {"mnuSEITEGANZ", Seitenansicht::Fenster, "Ganz"},
    {"mnuSEITENBREITE", Seitenansicht::Breite, "Breite"},
    {"mnuSEITE100", Seitenansicht::Original, "100"},
};

} // namespace

QRect restoredGeometry(const QRect& available, const QRect& remembered) {
    const QSize smallest(qMin(640, available.width()), qMin(480, available.height()));
    if (remembered.isValid() && available.contains(remembered) && remembered.width() >= smallest.width() &&
        remembered.height() >= smallest.height())
        return remembered;
    const QSize size = available.size() * 0.8;
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(), size.height());
}

frmMAIN::frmMAIN(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), m_closing(m_context, m_archive, *this), m_pageView(Seitenansicht::Original) {
    setObjectName(QStringLiteral("frmMAIN"));
    setWindowTitle(kProductFamily);
    m_context.setProgramFolder(programFolder);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiMAIN"));
    m_mdi->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_mdi);
    // Every child window is shown maximised by its own command. Left to itself the area would restore
    // the window it deactivates, and the form would lose its field's focus to the next one.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMAIN::keepStartScreenBehind);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMAIN::pageActivated);

    m_menu = new MainMenu(menuBar(), this);
    connectMenus();

    m_status = new StatusPanels(this);
    setStatusBar(m_status);
    connect(m_status, &StatusPanels::panelPressed, this, &frmMAIN::panelPressed);
    connect(m_status, &StatusPanels::panelClicked, this, &frmMAIN::panelClick);
    setPanelCommand(10, [this] { showPageChooser(); });
    setPanelCommand(15, [this] { closePages(); });
    connectInputForm();

    m_save = [this] { return saveWorkingCopy(); };
    m_launcher = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    // The file menu's record commands, and Save for closing; Open brings up the input form.
    auto* records = new MainRecords(*this);
    records->setOpenForm([this](int32_t id) { showInputForm(id); });
    new MainHelp(*this, *records); // the menu "&?" and the Save question's Help
    new MainPageCommands(*this);   // print, screenshot and word processor on the command panels
    new MainAnpassung(*this);      // Extras/Parameter anpassen
    new MainVorgaben(*this);       // Extras/Elektronikvorgaben
}

frmMAIN::~frmMAIN() = default;

void frmMAIN::connectMenus() {
    m_menu->setHandler(QStringLiteral("mnuSCHLIESSEN"), [this] { mnuSCHLIESSEN_Click(); });
    m_menu->setHandler(QStringLiteral("mnuBEENDEN"), [this] { mnuBEENDEN_Click(); });
    m_menu->setHandler(QStringLiteral("mnuINFO"), [this] { mnuINFO_Click(); });
    m_menu->setAboutToShow(QStringLiteral("mnuAUSWERTEN"), [this] { mnuAUSWERTEN_Click(); });
    m_menu->setHandler(QStringLiteral("mnuBERECHNEN"), [this] { mnuBERECHNEN_Click(); });
    m_menu->setHandler(QStringLiteral("mnuNEUBERECHNEN"), [this] { mnuNEUBERECHNEN_Click(); });

    auto* views = new QActionGroup(this);
    const QString remembered = sys::getSetting(kSettings, kPageViewKey);
    for (const auto& view : kPageViews) {
        QAction* action = m_menu->action(QString::fromLatin1(view.action));
        action->setCheckable(true);
        views->addAction(action);
        const Seitenansicht chosen = view.view;
        m_menu->setHandler(action->objectName(), [this, chosen] { setPageView(chosen); });
        if (remembered == QLatin1String(view.setting))
            m_pageView = view.view;
    }
    for (const auto& view : kPageViews)
        m_menu->action(QString::fromLatin1(view.action))->setChecked(view.view == m_pageView);
}

void frmMAIN::setPageView(Seitenansicht view) {
    m_pageView = view;
    for (const auto& entry : kPageViews) {
        QAction* action = m_menu->action(QString::fromLatin1(entry.action));
        action->setChecked(entry.view == view);
        if (entry.view == view)
            sys::saveSetting(kSettings, kPageViewKey, QString::fromLatin1(entry.setting));
    }
    if (mdiSEITE1* shown = page())
        shown->setAnsicht(view);
}

StartResult frmMAIN::load() {
    StartUp startUp(m_context, m_archive, *this);
    const StartResult result = startUp.run();
    m_running = result == StartResult::Running;
    m_runLock = startUp.takeLock();
    return result;
}

void frmMAIN::applyLanguage(int sprache) {
    setWindowTitle(kProductFamily);
    m_menu->applyLanguage(sprache);
    m_status->applyLanguage(sprache);
}

void frmMAIN::showContext(const ContextPanels& panels) {
    m_status->setPanel(1, panels.path.text, panels.path.toolTip);
    m_status->setPanel(2, panels.project.text, panels.project.toolTip);
    m_status->setPanel(4, panels.program.text, panels.program.toolTip);
}

void frmMAIN::refreshRecordPanel() {
    const PanelText panel = recordPanelText(m_context.cnnX);
    m_status->setPanel(6, panel.text, panel.toolTip);
}

void frmMAIN::showMainWindow() {
    // The size it takes when the user restores it; maximised it covers the available area anyway.
    if (const QScreen* screen = this->screen())
        setGeometry(restoredGeometry(screen->availableGeometry(),
                                     rectFromText(sys::getSetting(kSettings, kWindowKey))));
    showMaximized();
    m_startScreen = new mdiAUTOSTART(SPRACHE());
    m_startWindow = m_mdi->addSubWindow(m_startScreen, Qt::FramelessWindowHint);
    m_startWindow->setObjectName(QStringLiteral("mdiAUTOSTART_Window"));
    eventPump().processEvents();
    m_startWindow->showMaximized();
}

void frmMAIN::hideEvent(QHideEvent* event) {
    // The restored size for the next start, when it is one that start would accept.
    if (!isMinimized())
        if (const QScreen* screen = this->screen()) {
            const QRect normal = normalGeometry();
            if (restoredGeometry(screen->availableGeometry(), normal) == normal)
                sys::saveSetting(kSettings, kWindowKey, rectText(normal));
        }
    QMainWindow::hideEvent(event);
}

// The start screen stays behind the other child windows: activating it (Ctrl+Tab, a click) hands the
// activation back to the window that was in front.
void frmMAIN::keepStartScreenBehind(QMdiSubWindow* activated) {
    if (!activated || activated != m_startWindow)
        return;
    QMdiSubWindow* front = frontWindow();
    if (!front)
        return;
    m_mdi->setActiveSubWindow(front);
    // The MDI area raises the start screen after this signal, over the window just given back; it goes
    // down again once the activation is over.
    QTimer::singleShot(0, this, [this] { sendStartScreenBack(); });
}

void frmMAIN::sendStartScreenBack() {
    if (!m_startWindow)
        return;
    if (m_mdi->activeSubWindow() == m_startWindow)
        if (QMdiSubWindow* front = frontWindow())
            m_mdi->setActiveSubWindow(front);
    m_startWindow->lower();
}

// The visible child window other than the start screen that was active last; nullptr when there is none.
QMdiSubWindow* frmMAIN::frontWindow() const {
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != m_startWindow && !(*it)->isHidden())
            return *it;
    return nullptr;
}

void frmMAIN::setPanelCommand(int index, std::function<void()> command) {
    if (index >= 1 && index <= StatusPanels::kCount)
        m_panelCommands[size_t(index)] = std::move(command);
}

PanelKeys* frmMAIN::forwardKeys(QWidget* window, QList<PanelKey> keys) {
    return new PanelKeys(window, std::move(keys), [this](int index) { panelClick(index); });
}

// A pressed command panel looks pressed for a moment before its command runs.
void frmMAIN::panelPressed(int index) {
    if (!StatusPanels::isCommand(index))
        return;
    StatusPanel* panel = m_status->panel(index);
    panel->setBevel(StatusPanel::Bevel::Inset);
    panel->repaint();
    clock().sleep(250);
}

void frmMAIN::panelClick(int index) {
    StatusPanel* panel = m_status->panel(index);
    if (!panel)
        return;
    // A routine made of steps runs them itself; what escapes it ends it with the box.
    if (const auto& command = m_panelCommands[size_t(index)])
        PanelSteps(panel->text(), SPRACHE()).step(command);
    if (StatusPanels::isCommand(index))
        panel->setBevel(StatusPanel::Bevel::Raised);
    defaultCursor();
}

void frmMAIN::mnuINFO_Click() {
    frmINFO info(SPRACHE(), this);
    info.exec();
}

} // namespace talur
