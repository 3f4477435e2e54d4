// The input form in the main window: File/New, showing the form for a record, and the command panels OK
// (store, FormStore's) and Abbrechen (discard) that end it.
#include "input/mdiEINGABE.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/Services.h"
#include "shell/BusyCursor.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace talur {

namespace {

// Status panel indices of the OK and Abbrechen commands; they are shown while a form is open and
// hidden again by closeInputForm.
constexpr int kOkPanel = 8;
constexpr int kCancelPanel = 9;
// Menus that are disabled while the input form is open and enabled again when it closes.
const char* const kFormMenus[] = {"mnuDATEI", "mnuAUSWERTEN", "mnuEXTRAS"};

} // namespace

void frmMAIN::connectInputForm() {
    m_menu->setHandler(QStringLiteral("mnuNEU"), [this] { mnuNEU_Click(); });
    setPanelCommand(kOkPanel, [this] { storeInputForm(); });
    setPanelCommand(kCancelPanel, [this] { discardInputForm(); });
}

// Null when there is no form window or its widget is not an mdiEINGABE; each form accessor below
// relies on this and answers empty or false.
mdiEINGABE* frmMAIN::inputForm() const {
    return m_inputWindow ? qobject_cast<mdiEINGABE*>(m_inputWindow->widget()) : nullptr;
}

mdiEINGABE* frmMAIN::showInputForm(std::optional<int32_t> id) {
    // Any earlier form is closed first, so at most one input form is open, and its menus and
    // panels are reset before this one sets them.
    closeInputForm();
    EingabeUmgebung hooks;
    hooks.befehlsfeldKlick = [this](int index) { panelClick(index); };
    hooks.beenden = [this] { mnuBEENDEN_Click(); };
    auto* form = new mdiEINGABE(m_context, std::move(hooks));
    m_inputWindow = m_mdi->addSubWindow(form, Qt::FramelessWindowHint);
    m_inputWindow->setObjectName(QStringLiteral("mdiEINGABE_Window"));
    m_inputWindow->showMaximized();
    m_mdi->setActiveSubWindow(m_inputWindow);
    form->txtKEN()->setFocus();
    // For a stored record, pending events are processed before and after OEFFNEN loads it, so the
    // maximized window is drawn around the load; the record panel is refreshed first.
    if (id) {
        BusyCursor busy;
        eventPump().processEvents();
        refreshRecordPanel();
        form->OEFFNEN(*id);
        eventPump().processEvents();
    } else {
        // A new form has no record yet, so panel 6 is set to a dash.
        m_status->setPanel(6, QStringLiteral("-"), QString());
    }
    m_status->showCommands(kOkPanel, kCancelPanel, true);
    for (const char* menu : kFormMenus)
        m_menu->setEnabled(QString::fromLatin1(menu), false);
    defaultCursor();
    return inputForm();
}

void frmMAIN::mnuNEU_Click() {
    ErrorRunner runner(m_menu->action(QStringLiteral("mnuNEU"))->text(),
                       SPRACHE() == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    runner.step([this] {
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        showInputForm(std::nullopt);
    });
    defaultCursor();
}

// The form goes without storing; panels and menus return to the state before it came.
void frmMAIN::closeInputForm() {
    if (m_inputWindow) {
        m_inputWindow->close();
        m_inputWindow = nullptr;
    }
    m_status->showCommands(kOkPanel, kCancelPanel, false);
    for (const char* menu : kFormMenus)
        m_menu->setEnabled(QString::fromLatin1(menu), true);
}

void frmMAIN::storeInputForm() {
    // The cursor is reset only after a successful store; on a refusal FormStore returns false and
    // the form stays open.
    if (m_formStore.store(SPRACHE()))
        defaultCursor();
}

bool frmMAIN::hasInputForm() const {
    return inputForm() != nullptr;
}

QString frmMAIN::formKEN() const {
    const mdiEINGABE* form = inputForm();
    return form ? form->txtKEN()->text() : QString();
}

QString frmMAIN::formKOM() const {
    const mdiEINGABE* form = inputForm();
    return form ? form->txtKOM()->text() : QString();
}

bool frmMAIN::checkForm() {
    mdiEINGABE* form = inputForm();
    return form && form->pruefen();
}

// The busy cursor covers only the transfer; FormStore calls this with the record key it stores
// under.
bool frmMAIN::transferForm(int32_t id) {
    mdiEINGABE* form = inputForm();
    if (!form)
        return false;
    BusyCursor busy;
    return form->OK(id);
}

QString frmMAIN::okCaption() const {
    return m_status->panel(kOkPanel)->text();
}

void frmMAIN::discardInputForm() {
    BusyCursor busy;
    closeInputForm();
    defaultCursor();
}

} // namespace talur
