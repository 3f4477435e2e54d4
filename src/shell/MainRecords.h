#pragma once
// The record commands of the file menu on the main window: Open, Select, Delete, Save and Compact, and
// Save as the closing question runs it.
#include "records/RecordCommands.h"

#include <QObject>
#include <functional>

namespace talur {

class frmMAIN;

class MainRecords : public QObject {
    Q_OBJECT
public:
    // Attaches the commands to the main window's menu items and installs Save for closing.
    explicit MainRecords(frmMAIN& main);

    void mnuOEFFNEN_Click();
    void mnuAUSWAHL_Click();
    void mnuLOESCHEN_Click();
    void mnuSPEICHERN_Click();
    void mnuKOMPRIMIEREN_Click();

    // What Open does with the chosen record's key: show the input form, refresh the record panel, load the
    // record into the form, show command panels 8 and 9 and disable the file, evaluation and extras menus.
    // Until the form exists nothing happens.
    void setOpenForm(std::function<void(int32_t id)> openForm);
    // The selection dialog; by default frmAUSWAHL, modal, owned by the main window.
    void setSelectionDialog(std::function<QString(const QString& mode)> dialog);
    // What the Help button of the compaction question shows.
    void setHelp(std::function<void()> help);
    // The short explanation of compaction that Help shows by default.
    void showCompactionHelp();

    RecordCommands& commands() { return m_commands; }

private:
    QString showSelection(const QString& mode);
    QString runSelectionDialog();

    frmMAIN& m_main;
    RecordCommands m_commands;
    std::function<void(int32_t)> m_openForm;
    std::function<QString(const QString&)> m_selectionDialog;
    std::function<void()> m_help;
};

} // namespace talur
