#pragma once
// The end of a run: the closing question, saving on closing, what becomes of the working copy, the frame
// program and the closing steps of Unload. Free of widgets: the main window lends its changed flag, its
// Save routine, its child windows and the start of the frame program through ClosingView; every box goes
// through the dialog service.
#include "platform/core/Database.h"
#include "records/RunContext.h"

#include <QString>

namespace talur {

class RunError;

// Why the main window is being closed.
enum class CloseReason {
    CloseBox, // the window's close box (or any close the program did not ask for itself)
    Code,     // the program's own unload request (Schließen, Beenden)
    System,   // the session ends
};

class ClosingView {
public:
    virtual ~ClosingView() = default;
    virtual bool changed() const = 0;
    // The caption of a menu item by its name: the titles of boxes.
    virtual QString caption(const QString& item) const = 0;
    // What closing runs when the user wants the changes saved; true when they reached the project.
    virtual bool saveChanges() = 0;
    virtual void launchFrameProgram(const QString& program) = 0;
    // Closes every child window and every other window of the main window.
    virtual void closeWindows() = 0;
};

class Closing {
public:
    Closing(RunContext& context, Connection& archive, ClosingView& view);

    // Whether the window may close: asks whether to save when someone can be asked and there are changes,
    // decides whether the working copy stays, and starts the frame program when the run returns to it.
    bool query(CloseReason reason, bool returnToFrame);
    // The closing steps of Unload, each on its own: windows, the program column, the connections, and the
    // working copy unless it is kept.
    void unload();

    // Whether the working copy stays for the next start (unsaved changes after a failed save or at the
    // session's end).
    bool keepsWorkingCopy() const { return m_keepWorkingCopy; }
    // Why a save failed, for the user, in the program's language.
    QString saveFailureReason(const RunError& error) const;
    QString frameProgramPath() const;

    static QString textSaveQuestion(const QString& projekt, int sprache);
    static QString textSaveFailed(const QString& projekt, const QString& reason, const QString& workingCopy,
                                  bool kept, int sprache);

private:
    bool saveOnClosing();

    RunContext& m_context;
    Connection& m_archive;
    ClosingView& m_view;
    bool m_keepWorkingCopy = false;
};

} // namespace talur
