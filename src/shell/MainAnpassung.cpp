/*
 * Wires the mnuANPASSEN item to a handler that reads the active record, fits its parameters
 * through parameterAnpassen, asks a dialog whether to apply them, and copies accepted values into
 * the input form opened on that record. Each refusal and each RunError ends in a message box
 * titled in the run's language.
 */
#include "shell/MainAnpassung.h"

#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/ParameterAnpassung.h"
#include "shell/frmANPASSUNG.h"
#include "input/mdiEINGABE.h"

namespace talur {

MainAnpassung::MainAnpassung(frmMAIN& main) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("MainAnpassung"));
    main.menus().setHandler(QStringLiteral("mnuANPASSEN"), [this] { mnuANPASSEN_Click(); });
}

void MainAnpassung::setDialog(std::function<bool(const Anpassung&)> dialog) {
    m_dialog = std::move(dialog);
}

void MainAnpassung::mnuANPASSEN_Click() {
    const bool english = m_main.SPRACHE() == 1;
    const QString titel = english ? QStringLiteral("Fit Parameters") : QStringLiteral("Parameter anpassen");
    Anpassung anpassung;
    try {
        const auto id = aktiverDatensatz(m_main.cnnX());
        // Without an active record nothing is fitted; the user is told, and the handler returns.
        if (!id) {
            dialogs().message(english ? QStringLiteral("No record is active.")
                                      : QStringLiteral("Es ist kein Datensatz aktiv."),
                              MsgButtons::Ok, MsgIcon::Exclamation, titel);
            return;
        }
        anpassung = parameterAnpassen(m_main.context(), *id, english);
    } catch (const RunError& e) {
        dialogs().message(e.description(), MsgButtons::Ok, MsgIcon::Critical, titel);
        return;
    }
    if (!anpassung.ok()) {
        dialogs().message(anpassung.fehler, MsgButtons::Ok, MsgIcon::Exclamation, titel);
        return;
    }
    // A dialog set through setDialog replaces the modal frmANPASSUNG, which is built only when
    // none is set.
    const bool uebernehmen = m_dialog ? m_dialog(anpassung) : [&] {
        frmANPASSUNG dialog(anpassung, english, &m_main);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!uebernehmen)
        return;
    // When showInputForm gives null, nothing is copied.
    if (mdiEINGABE* form = m_main.showInputForm(anpassung.id))
        inFormularUebernehmen(anpassung, *form);
}

} // namespace talur
