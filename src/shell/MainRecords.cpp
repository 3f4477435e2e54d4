/*
 * Ties the file menu's record commands to RecordCommands by handing it RecordHooks. These are
 * callbacks for the selection dialog, the record panel, the changed flag, opening the form,
 * compaction help and menu captions. Each menu click runs one command and then resets the cursor.
 * The constructor also creates the export-import handler and installs Save for closing on the main
 * window.
 */
#include "shell/MainRecords.h"

#include "records/frmAUSWAHL.h"
#include "shell/BusyCursor.h"
#include "shell/HelpCommands.h"
#include "shell/MainExpImp.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"

#include <QMdiArea>

namespace talur {

MainRecords::MainRecords(frmMAIN& main)
    : QObject(&main), m_main(main),
      m_commands(main.context(), RecordHooks{
                                     [this](const QString& mode) { return showSelection(mode); },
                                     [this] { m_main.refreshRecordPanel(); },
                                     [this](bool changed) { m_main.setChanged(changed); },
                                     [this](int32_t id) {
                                         // Checked on every call, so an opener set after
                                         // construction takes effect.
                                         if (m_openForm)
                                             m_openForm(id);
                                     },
                                     [this] {
                                         // Checked on every call; MainHelp replaces the default
                                         // below through setHelp.
                                         if (m_help)
                                             m_help();
                                     },
                                     [this](const QString& item) { return m_main.menus().caption(item); },
                                 }) {
    setObjectName(QStringLiteral("MainRecords"));
    // The default until setHelp replaces it.
    m_help = [this] { showCompactionHelp(); };
    MainMenu& menus = main.menus();
    menus.setHandler(QStringLiteral("mnuOEFFNEN"), [this] { mnuOEFFNEN_Click(); });
    menus.setHandler(QStringLiteral("mnuAUSWAHL"), [this] { mnuAUSWAHL_Click(); });
    menus.setHandler(QStringLiteral("mnuLOESCHEN"), [this] { mnuLOESCHEN_Click(); });
    menus.setHandler(QStringLiteral("mnuSPEICHERN"), [this] { mnuSPEICHERN_Click(); });
    menus.setHandler(QStringLiteral("mnuKOMPRIMIEREN"), [this] { mnuKOMPRIMIEREN_Click(); });
    // Parented to the main window through QObject, which owns it, so no pointer is kept.
    new MainExpImp(main);
    main.setSaveCommand([this] {
        const bool saved = m_commands.saveForClosing();
        // The cursor is reset whether or not saving succeeded, before the result is returned.
        defaultCursor();
        return saved;
    });
}

void MainRecords::setOpenForm(std::function<void(int32_t)> openForm) {
    m_openForm = std::move(openForm);
}

void MainRecords::setSelectionDialog(std::function<QString(const QString&)> dialog) {
    m_selectionDialog = std::move(dialog);
}

void MainRecords::setHelp(std::function<void()> help) {
    m_help = std::move(help);
}

// The mode hand-shake: the command writes its mode into Tag, the dialog leaves "OK" there when confirmed.
QString MainRecords::showSelection(const QString& mode) {
    // Written before the dialog because runSelectionDialog hands m_main.Tag() to frmAUSWAHL as its
    // mode.
    m_main.setTag(mode);
    const QString tag = m_selectionDialog ? m_selectionDialog(mode) : runSelectionDialog();
    m_main.setTag(tag);
    return m_main.Tag();
}

QString MainRecords::runSelectionDialog() {
    const QWidget* inner = m_main.mdiArea();
    // The MDI area's rectangle in screen coordinates, given to the dialog.
    const QRect area(inner->mapToGlobal(QPoint(0, 0)), inner->size());
    frmAUSWAHL dialog(m_main.cnnX(), m_main.Tag(), m_main.SPRACHE(), area, &m_main);
    dialog.exec();
    return dialog.tag();
}

void MainRecords::showCompactionHelp() {
    HelpCommands::explainCompaction(m_main.SPRACHE(), m_main.menus().caption(QStringLiteral("mnuKOMPRIMIEREN")));
}

void MainRecords::mnuOEFFNEN_Click() {
    m_commands.open();
    // Reset after every command, however the command ended.
    defaultCursor();
}

void MainRecords::mnuAUSWAHL_Click() {
    m_commands.select();
    defaultCursor();
}

void MainRecords::mnuLOESCHEN_Click() {
    m_commands.remove();
    defaultCursor();
}

void MainRecords::mnuSPEICHERN_Click() {
    m_commands.save();
    defaultCursor();
}

void MainRecords::mnuKOMPRIMIEREN_Click() {
    m_commands.compact();
    defaultCursor();
}

} // namespace talur
