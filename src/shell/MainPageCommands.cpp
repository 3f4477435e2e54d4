/*
 * Adapts the main window to PageCommands. It installs the Drucken, Kopie and Word panel commands
 * and supplies a printer sheet source and a desktop document opener. Its PageCommandsView methods
 * answer from the MDI area's child windows and the status panels. Locking saves each top-level
 * menu's enabled state and restores it around the window's loading lock.
 */
#include "shell/MainPageCommands.h"

#include "page/mdiSEITE1.h"
#include "platform/draw/PrinterTarget.h"
#include "platform/widgets/QtDialogService.h"
#include "shell/DesktopOpener.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace talur {

namespace {

std::unique_ptr<DrawTarget> printerSheet() {
    QtDialogService* service = qtDialogs();
    // No dialog service or no printer means no sheet: null is returned.
    if (!service || !service->printer())
        return nullptr;
    return std::make_unique<PrinterTarget>(service->printer());
}

// What prints a child window's content: an output page prints itself, other windows do not print.
std::function<bool(const Druckauftrag&)> printRoutine(QWidget& content) {
    if (auto* page = qobject_cast<mdiSEITE1*>(&content)) {
        QPointer<mdiSEITE1> alive(page);
        // The QPointer lets a page closed before the job runs make the routine return false
        // instead of touching a deleted widget.
        return [alive](const Druckauftrag& job) { return alive && alive->DRUCKEN(job); };
    }
    // An empty routine marks a window that does not print.
    return {};
}

} // namespace

MainPageCommands::MainPageCommands(frmMAIN& main)
    : QObject(&main), m_main(main), m_commands(main.context(), *this) {
    setObjectName(QStringLiteral("MainPageCommands"));
    m_commands.setSheetSource(printerSheet);
    m_commands.setDocumentOpener([](const QString& path) { return DesktopOpener().open(path); });
    main.setPanelCommand(11, [this] { drucken(); });
    main.setPanelCommand(12, [this] { kopie(); });
    main.setPanelCommand(13, [this] { word(); });
}

bool MainPageCommands::locked() const {
    return m_main.locked();
}

// A menu takes its enabled state from the menu bar when the bar is enabled again, so each menu's own
// state is kept.
void MainPageCommands::lock(bool locked) {
    if (locked) {
        // The saved states are the menu bar's actions, one per top-level menu, taken before the
        // window locks.
        m_menus.clear();
        for (QAction* menu : m_main.menuBar()->actions())
            m_menus.append({menu, menu->isEnabled()});
        m_main.lockWhileLoading(true);
        return;
    }
    // The window is unlocked first and the saved states are applied after it, so a menu that was
    // disabled before the lock stays disabled.
    m_main.lockWhileLoading(false);
    for (const auto& [menu, enabled] : m_menus)
        if (menu)
            menu->setEnabled(enabled);
    m_menus.clear();
}

QString MainPageCommands::panelText(int index) const {
    StatusPanel* panel = m_main.stbMAIN().panel(index);
    return panel ? panel->text() : QString();
}

QList<DruckFenster> MainPageCommands::printWindows() const {
    QList<DruckFenster> windows;
    for (QMdiSubWindow* window : m_main.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (QWidget* content = window->widget())
            windows.append({content->objectName(), printRoutine(*content)});
    return windows;
}

QString MainPageCommands::activeWindow() const {
    QMdiSubWindow* active = m_main.mdiArea()->currentSubWindow();
    return active && active->widget() ? active->widget()->objectName() : QString();
}

QImage MainPageCommands::grabActive() const {
    QWidget* front = m_main.mdiArea()->currentSubWindow();
    // With no current child the whole main window is grabbed.
    return (front ? front : &m_main)->grab().toImage();
}

std::optional<WordBilder> MainPageCommands::activePictures() const {
    QMdiSubWindow* window = m_main.mdiArea()->currentSubWindow();
    if (!window || !window->widget())
        return std::nullopt;
    return WordBilder(*window->widget());
}

} // namespace talur
