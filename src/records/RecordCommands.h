#pragma once
// The record commands of the file menu without their windows: Open, Select, Delete, Save and Compact.
// The main window lends the selection dialog, the record panel, the changed flag and the input form
// through hooks, so the commands run the same with the real windows and in tests.
#include "records/RunContext.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace talur {

struct RecordHooks {
    // Shows the selection dialog in mode "O", "A" or "L" through the main window's Tag; gives the Tag it
    // left ("OK" when the user confirmed).
    std::function<QString(const QString& mode)> showSelection;
    std::function<void()> refreshRecordPanel;
    std::function<void(bool)> setChanged;
    // Brings up the input form with the record of this key.
    std::function<void(int32_t id)> openForm;
    // The Help button of the compaction question.
    std::function<void()> showHelp;
    // The caption of a menu item by its name: the titles of boxes.
    std::function<QString(const QString& item)> caption;
};

class RecordCommands {
public:
    RecordCommands(RunContext& context, RecordHooks hooks);

    void open();   // mnuOEFFNEN
    void select(); // mnuAUSWAHL
    void remove(); // mnuLOESCHEN
    // mnuSPEICHERN: true when the working copy reached the project database. A failed copy is reported
    // and leaves the changed flag set.
    bool save();
    // Save as closing runs it: a failed copy is thrown (RunError) for closing to report.
    bool saveForClosing();
    bool compact(); // mnuKOMPRIMIEREN

    // Removes every row of the record in all project tables, all or nothing.
    static void deleteRecord(Connection& cnnX, int32_t id);
    static QString sizeQuestion(float megabytes, int sprache);

private:
    bool saveWith(bool throwCopyError);
    QString title(const char* item) const;

    RunContext& m_context;
    RecordHooks m_hooks;
};

} // namespace talur
