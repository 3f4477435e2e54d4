// Closing the main window: when it may close and the windows and run it ends; what is asked and what
// becomes of the working copy is Closing's.
#include "records/ProjektSpeichern.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace talur {

bool frmMAIN::saveWorkingCopy() {
    const auto result = ProjektSpeichern(m_context, m_menu->caption(QStringLiteral("mnuSPEICHERN"))).ausfuehren();
    if (result != ProjektSpeichern::Ergebnis::Gespeichert)
        return false;
    m_changed = false;
    return true;
}

void frmMAIN::setSaveCommand(std::function<bool()> save) {
    m_save = std::move(save);
}

void frmMAIN::setFrameLauncher(std::function<bool(const QString&)> launcher) {
    m_launcher = std::move(launcher);
}

QString frmMAIN::caption(const QString& item) const {
    return m_menu->caption(item);
}

bool frmMAIN::saveChanges() {
    return m_save();
}

void frmMAIN::launchFrameProgram(const QString& program) {
    if (m_launcher)
        m_launcher(program);
}

void frmMAIN::mnuSCHLIESSEN_Click() {
    m_returnToFrame = true;
    requestUnload(CloseReason::Code);
}

void frmMAIN::mnuBEENDEN_Click() {
    m_returnToFrame = false;
    requestUnload(CloseReason::Code);
}

void frmMAIN::sessionEnds() {
    requestUnload(CloseReason::System);
}

void frmMAIN::requestUnload(CloseReason reason) {
    m_pendingReason = reason;
    close();
    m_pendingReason = CloseReason::CloseBox;
}

void frmMAIN::closeEvent(QCloseEvent* event) {
    // Closing while a page loads would pull the connection and the windows from under the loading page.
    if (m_locked) {
        event->ignore();
        return;
    }
    if (m_running) {
        if (!m_closing.query(m_pendingReason, m_returnToFrame)) {
            event->ignore();
            return;
        }
        unload();
    }
    event->accept();
}

void frmMAIN::closeWindows() {
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        window->close();
        window->hide();
        window->deleteLater();
    }
    m_startScreen = nullptr;
    m_startWindow = nullptr;
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow() && window->isVisible())
            window->close();
}

void frmMAIN::unload() {
    m_closing.unload();
    // Only now may another start for this user take over the working copy.
    m_runLock.reset();
    m_running = false;
    emit programEnded(0);
}

} // namespace talur
