/*
 * Wires the "&?" menu to HelpCommands and serves as its HelpView. Opening the menu asks
 * HelpCommands for each item's enabled state, and Help derives a context number from the focus and
 * the active MDI child. The overrides lend HelpCommands a help window, created on first use, and a
 * desktop opener.
 */
#include "shell/MainHelp.h"

#include "shell/DesktopOpener.h"
#include "shell/MainMenu.h"
#include "shell/MainRecords.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace talur {

namespace {

HelpOwner ownerOf(const QWidget& widget) {
    const QVariant number = widget.property("HelpContextID");
    // A missing property gives 0, and negative numbers are clamped to 0, so -5 becomes 0.
    return {widget.objectName(), number.isValid() ? qMax(0, number.toInt()) : 0};
}

} // namespace

int helpContextOf(const QWidget* activeControl, const QWidget* activeChild, const QWidget* mainWindow) {
    QList<HelpOwner> chain;
    if (activeChild) {
        // The walk starts at the focused control only when it lies inside the active child; a
        // focus elsewhere starts it at the child. It climbs parent by parent and stops at the
        // child, so the chain runs nearest first.
        const QWidget* widget = activeControl && activeChild->isAncestorOf(activeControl) ? activeControl : activeChild;
        for (; widget; widget = widget->parentWidget()) {
            chain.append(ownerOf(*widget));
            if (widget == activeChild)
                break;
        }
    }
    // With no active child the chain stays empty and topicOf sees only the main window's owner.
    return HelpCommands::topicOf(chain, mainWindow ? ownerOf(*mainWindow) : HelpOwner{});
}

MainHelp::MainHelp(frmMAIN& main, MainRecords& records)
    : QObject(&main), m_main(main), m_commands(main.context(), *this) {
    setObjectName(QStringLiteral("MainHelp"));
    // toLocalFile gives an empty path for a URL that is not a local file.
    m_opener = [](const QUrl& url) { return DesktopOpener().open(url.toLocalFile()); };
    MainMenu& menus = main.menus();
    menus.setAboutToShow(QStringLiteral("mnuFRAGEZEICHEN"), [this] { mnuFRAGEZEICHEN_Click(); });
    menus.setHandler(QStringLiteral("mnuHILFE"), [this] { mnuHILFE_Click(); });
    menus.setHandler(QStringLiteral("mnuREADME"), [this] { mnuREADME_Click(); });
    menus.setHandler(QStringLiteral("mnuHINWEISE"), [this] { mnuHINWEISE_Click(); });
    records.setHelp(
        [this] { m_commands.saveQuestionHelp(m_main.menus().caption(QStringLiteral("mnuKOMPRIMIEREN"))); });
}

void MainHelp::setOpener(std::function<bool(const QUrl&)> opener) {
    m_opener = std::move(opener);
}

void MainHelp::mnuFRAGEZEICHEN_Click() {
    const HelpMenuStates states = m_commands.menuStates();
    MainMenu& menus = m_main.menus();
    menus.setEnabled(QStringLiteral("mnuHILFE"), states.hilfe);
    menus.setEnabled(QStringLiteral("mnuREADME"), states.readMe);
    menus.setEnabled(QStringLiteral("mnuHINWEISE"), states.hinweise);
}

void MainHelp::mnuHILFE_Click() {
    QMdiSubWindow* child = m_main.mdiArea()->activeSubWindow();
    const QWidget* childWidget = child ? child->widget() : nullptr;
    showHelp(helpContextOf(QApplication::focusWidget(), childWidget, &m_main));
}

void MainHelp::mnuREADME_Click() {
    m_commands.openDocument(HelpDocument::ReadMe, QStringLiteral("?/ReadMe"));
}

void MainHelp::mnuHINWEISE_Click() {
    m_commands.openDocument(HelpDocument::Hinweise, QStringLiteral("?/Hinweise"));
}

bool MainHelp::loadTopic(const QString& path, int topic) {
    // QPointer reads null once the help window is destroyed, so the next topic builds a new one.
    if (!m_window)
        m_window = new frmHILFE(&m_main);
    return m_window->showTopic(path, topic);
}

void MainHelp::presentHelp(bool modal) {
    if (modal) {
        // m_window is used unchecked, so loadTopic must have run first. Modality is reset
        // afterwards so later non-modal shows do not block the application.
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->exec();
        m_window->setWindowModality(Qt::NonModal);
    } else {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
}

bool MainHelp::openDocument(const QUrl& url) {
    return m_opener(url);
}

} // namespace talur
