#pragma once
// frmMAIN: the maximised MDI main window. It owns the run context with its connections, the changed
// flag, the menus and the status bar for the whole run, starts the run and ends it.
#include "records/RunContext.h"
#include "shell/Closing.h"
#include "shell/FormStore.h"
#include "shell/PanelKeys.h"
#include "shell/StartUp.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QMdiArea;
class QMdiSubWindow;

namespace talur {

enum class Seitenansicht;

class MainMenu;
class StatusPanels;
class mdiAUTOSTART;
class mdiEINGABE;
class mdiSEITE1;
struct AuswertungsErgebnis;
struct KontextAnfrage;
struct AuswertungsUmgebung;

// The main window's size when it is not maximised: the remembered one while it lies on the available
// screen area and is of a usable size, else 80 % of that area, centred.
QRect restoredGeometry(const QRect& available, const QRect& remembered);

class frmMAIN : public QMainWindow, private StartUpView, private ClosingView, private FormStoreView {
    Q_OBJECT
public:
    // programFolder: the folder of the executable (and of the empty database).
    explicit frmMAIN(const QString& programFolder, QWidget* parent = nullptr);
    ~frmMAIN() override;

    // Runs start-up; on Running the window and the start screen are shown.
    StartResult load();

    // The run context (BENUTZER, DATENBANKPFAD, XMDBPFAD, PROJEKT, ...) and its connections.
    RunContext& context() { return m_context; }
    const RunContext& context() const { return m_context; }
    Connection& cnnX() { return m_context.cnnX; }
    Connection& cnnX_V() { return m_context.cnnX_V; }
    int SPRACHE() const { return m_context.SPRACHE(); }

    bool changed() const override { return m_changed; }
    void setChanged(bool changed) override { m_changed = changed; }
    // The mode hand-shake of the record commands and the selection dialog.
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    QMdiArea* mdiArea() const { return m_mdi; }
    MainMenu& menus() const { return *m_menu; }
    StatusPanels& stbMAIN() const { return *m_status; }
    mdiAUTOSTART* startScreen() const { return m_startScreen; }
    // The output page in the MDI area; nullptr when none is open.
    mdiSEITE1* page() const;
    // The input form in the MDI area; nullptr when none is open.
    mdiEINGABE* inputForm() const;
    // Shows the input form with its command panels and the menus disabled: empty (New), or loaded with
    // record id (Open).
    mdiEINGABE* showInputForm(std::optional<int32_t> id);
    // Whether the main window is locked while an output page loads.
    bool locked() const { return m_locked; }
    // Locks or frees menus, command panels and closing (while a page loads or the pages print).
    void lockWhileLoading(bool locked);

    // Panel 6 from the active records of the working copy.
    void refreshRecordPanel() override;

    // Saves the working copy into the project (merged with what other users saved meanwhile) and clears the
    // changed flag; false when the user declined or another writer held the project. Throws RunError (70
    // when the project database is write-protected or its folder takes no new files, 76 when the folder
    // is gone); a failed copy leaves the project database and the working copy as they were.
    bool saveWorkingCopy();
    // What closing runs when the user wants the changes saved; true when they reached the project.
    // By default saveWorkingCopy(); the Save command installs its own routine.
    void setSaveCommand(std::function<bool()> save);
    // Starts the frame program; replaceable in tests. Default: a detached process.
    void setFrameLauncher(std::function<bool(const QString& program)> launcher);

    // A command panel's routine (8 to 15); a panel without one only springs back.
    void setPanelCommand(int index, std::function<void()> command);
    // Makes keys of a child window click command panels (the window sees them before its controls).
    PanelKeys* forwardKeys(QWidget* window, QList<PanelKey> keys);

    // How the output page fills its window (the view menu); remembered for the next start.
    void setPageView(Seitenansicht view);
    Seitenansicht pageView() const { return m_pageView; }

    // Whether the last close kept the working copy because saving failed.
    bool workingCopyKept() const { return m_closing.keepsWorkingCopy(); }

public slots:
    // The panel click: runs the panel's command, then lets a command panel spring back.
    void panelClick(int index);
    void mnuSCHLIESSEN_Click();
    void mnuBEENDEN_Click();
    void mnuINFO_Click();
    void mnuNEU_Click();
    // Command panels 8 and 9: store the input form, discard it.
    void storeInputForm();
    void discardInputForm();
    // "&Auswerten": the menu is opened (enables its items), "&Berechnen", "&Neuberechnen".
    void mnuAUSWERTEN_Click();
    void mnuBERECHNEN_Click();
    void mnuNEUBERECHNEN_Click();
    // Command panel 15: closes the output page and returns to the start screen.
    void closePages();
    // Command panel 10: the page chooser, without blocking.
    void showPageChooser();
    // A click on the page outside its pictures: the page options, without blocking.
    void showPageOptions(const KontextAnfrage& request);
    // A click on picture 11 or 12: its display options, modal.
    void showPictureOptions(int picture);
    // The session ends: no questions, the run ends as far as it can.
    void sessionEnds();

signals:
    // The run is over (after Unload, or after a refused start); the program ends with the code.
    void programEnded(int exitCode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // StartUpView
    void applyLanguage(int sprache) override;
    void showContext(const ContextPanels& panels) override;
    void showMainWindow() override;

    void connectMenus();
    void connectInputForm();
    void closeInputForm() override;
    void panelPressed(int index);
    void keepStartScreenBehind(QMdiSubWindow* activated);
    void sendStartScreenBack();
    QMdiSubWindow* frontWindow() const;
    void pageActivated(QMdiSubWindow* activated);
    AuswertungsUmgebung evaluationHooks();
    mdiSEITE1* createPage();
    void showPage(mdiSEITE1& page);
    mdiSEITE1* currentPage() const;
    void applyEvaluation(const AuswertungsErgebnis& result);
    void requestUnload(CloseReason reason);
    void unload();
    // ClosingView
    QString caption(const QString& item) const override;
    bool saveChanges() override;
    void launchFrameProgram(const QString& program) override;
    void closeWindows() override;
    // FormStoreView
    bool hasInputForm() const override;
    QString formKEN() const override;
    QString formKOM() const override;
    bool checkForm() override;
    bool transferForm(int32_t id) override;
    QString okCaption() const override;

    RunContext m_context;
    Connection m_archive;
    Closing m_closing;
    FormStore m_formStore{m_context.cnnX, *this};
    QMdiArea* m_mdi = nullptr;
    MainMenu* m_menu = nullptr;
    StatusPanels* m_status = nullptr;
    mdiAUTOSTART* m_startScreen = nullptr;
    QMdiSubWindow* m_startWindow = nullptr;
    QPointer<QMdiSubWindow> m_pageWindow;
    QPointer<QMdiSubWindow> m_inputWindow;
    std::array<std::function<void()>, 16> m_panelCommands{};
    std::function<bool()> m_save;
    std::function<bool(const QString&)> m_launcher;
    CloseReason m_pendingReason = CloseReason::CloseBox;
    QString m_tag;
    bool m_changed = false;
    bool m_returnToFrame = false;
    bool m_running = false;
    bool m_locked = false;
    std::unique_ptr<QLockFile> m_runLock; // the user's run, from start-up to the end of Unload
    Seitenansicht m_pageView;
};

} // namespace talur
