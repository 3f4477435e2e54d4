#pragma once
// File/Export-Import on the main window: the menus are locked while the dialog is open, and a dialog
// that opened another project marks the working copy changed.
#include <QObject>
#include <QString>
#include <functional>

namespace talur {

class frmMAIN;

class MainExpImp : public QObject {
    Q_OBJECT
public:
    // Attaches itself to the menu item mnuEXPIMP.
    explicit MainExpImp(frmMAIN& main);

    void mnuEXPIMP_Click();
    // The dialog; by default frmEXPIMP, modal, owned by the main window. Gives the Tag it leaves.
    void setDialog(std::function<QString()> dialog);

private:
    QString runDialog();

    frmMAIN& m_main;
    std::function<QString()> m_dialog;
};

} // namespace talur
