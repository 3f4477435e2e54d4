#pragma once
// The start of a run: language, run context, settings databases, the user's ADMIN row, the checks
// that refuse a run, the working copy and the connection to it. Free of widgets: what it shows goes
// through StartUpView, every box through the dialog service.
#include "platform/core/Database.h"
#include "records/RunContext.h"
#include "shell/PanelTexts.h"

#include <QString>
#include <memory>

class QLockFile;

namespace talur {

struct DbProblem;

class ErrorRunner;

class StartUpView {
public:
    virtual ~StartUpView() = default;
    virtual void applyLanguage(int sprache) = 0;               // captions of menus and command panels
    virtual void showContext(const ContextPanels& panels) = 0; // panels 1, 2 and 4
    virtual void setChanged(bool changed) = 0;
    virtual void refreshRecordPanel() = 0;
    virtual void showMainWindow() = 0; // the window and its start screen
};

enum class StartResult {
    Running, // the main window is shown and works on the working copy
    Refused, // a refusal was shown; the program ends
    Aborted, // the user left start-up with Cancel in an error box; the program ends
};

class StartUp {
public:
    StartUp(RunContext& context, Connection& archive, StartUpView& view);
    ~StartUp();

    StartResult run();

    // Texts of the refusals and of the interrupted-run question.
    static QString textFrameOnly(int sprache);
    static QString textNoProjectFolder(const QString& projekt, int sprache);
    static QString textNoTemplate(int sprache);
    static QString textInterrupted(int sprache);
    static QString textAlreadyRunning(const QString& benutzer, const QString& lockFile, int sprache);
    static QString textNoLock(const QString& lockFile, int sprache);
    static QString textDamagedWorkingCopy(const QString& workingCopy, const DbProblem& problem,
                                          const QString& aside, const QString& projekt, int sprache);
    // The lock file that marks a run for the user of the working copy.
    static QString lockFilePath(const QString& workingCopy);

    bool progWritten() const { return m_progWritten; }
    bool keptWorkingCopy() const { return m_keptWorkingCopy; }
    // The lock of a running start, for whoever ends the run; nullptr unless run() gave Running.
    std::unique_ptr<QLockFile> takeLock();

private:
    void takeLocale();
    void takeStandaloneProject();
    StartResult takeFrameProject(ErrorRunner& runner);
    bool readAdminRow(ErrorRunner& runner, bool& hasRow);
    bool checksPass();
    StartResult takeRunLock(ErrorRunner& runner);
    void removeLeftovers();
    enum class KeptCopy { None, Usable, MovedAside, Stuck };
    StartResult prepareWorkingCopy(ErrorRunner& runner);
    KeptCopy checkKeptCopy(const QString& workingCopy);
    bool openWorkingCopy();
    StartResult refuse(const QString& text);
    StartResult abort();
    void rollBack();

    RunContext& m_context;
    Connection& m_archive;
    StartUpView& m_view;
    QString m_previousProg;
    bool m_progWritten = false;
    bool m_copiedWorkingCopy = false;
    bool m_keptWorkingCopy = false;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace talur
