/*
 * Locks the file, evaluation and extras menus and runs the export-import dialog, which is the
 * injected one or frmEXPIMP. The Tag it gives is stored on the main window. On "OK" the working
 * copy is marked changed and the record panel is refreshed, then the menus are unlocked.
 */
#include "shell/MainExpImp.h"

#include "records/frmEXPIMP.h"
#include "shell/BusyCursor.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"

namespace talur {

namespace {

// These menus are enabled again after the dialog whatever their state was before it opened.
const char* const kLocked[] = {"mnuDATEI", "mnuAUSWERTEN", "mnuEXTRAS"};

} // namespace

MainExpImp::MainExpImp(frmMAIN& main) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("MainExpImp"));
    main.menus().setHandler(QStringLiteral("mnuEXPIMP"), [this] { mnuEXPIMP_Click(); });
}

void MainExpImp::setDialog(std::function<QString()> dialog) {
    m_dialog = std::move(dialog);
}

QString MainExpImp::runDialog() {
    frmEXPIMP dialog(m_main.context(), &m_main);
    dialog.exec();
    // Without a success report the window's current Tag comes back, so setTag below leaves it as
    // it was.
    return dialog.reportsOk() ? QStringLiteral("OK") : m_main.Tag();
}

void MainExpImp::mnuEXPIMP_Click() {
    MainMenu& menus = m_main.menus();
    for (const char* name : kLocked)
        menus.setEnabled(QString::fromLatin1(name), false);
    m_main.setTag(m_dialog ? m_dialog() : runDialog());
    // Records may have come into the working copy, active ones among them.
    if (m_main.Tag() == QLatin1String("OK")) {
        m_main.setChanged(true);
        m_main.refreshRecordPanel();
    }
    for (const char* name : kLocked)
        menus.setEnabled(QString::fromLatin1(name), true);
    defaultCursor();
}

} // namespace talur
