/*
 * Opens the modal device-configuration editor from the extras menu. The item is enabled at
 * construction only when the context is not stand-alone.
 */
#include "shell/MainVorgaben.h"

#include "input/frmVEVORGABEN.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"

namespace talur {

MainVorgaben::MainVorgaben(frmMAIN& main) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("MainVorgaben"));
    MainMenu& menus = main.menus();
    menus.setHandler(QStringLiteral("mnuVEVORGABEN"), [this] { mnuVEVORGABEN_Click(); });
    menus.setEnabled(QStringLiteral("mnuVEVORGABEN"), !main.context().isStandalone());
}

void MainVorgaben::mnuVEVORGABEN_Click() {
    frmVEVORGABEN dialog(m_main.context(), &m_main);
    dialog.exec();
}

} // namespace talur
