#pragma once
// Extras/Parameter anpassen on the main window: fits the active record's stiffness law to its measured
// points and its friction laws to its shear tests and, on "Übernehmen", opens the input form on that record with the fitted values in its fields
// (stored, as always, with OK). A refusal is a message; nothing changes.
#include <QObject>
#include <functional>

namespace talur {

class frmMAIN;
struct Anpassung;

class MainAnpassung : public QObject {
    Q_OBJECT
public:
    // Attaches itself to the menu item mnuANPASSEN.
    explicit MainAnpassung(frmMAIN& main);

    void mnuANPASSEN_Click();
    // The dialog; by default frmANPASSUNG, modal. True for "Übernehmen".
    void setDialog(std::function<bool(const Anpassung&)> dialog);

private:
    frmMAIN& m_main;
    std::function<bool(const Anpassung&)> m_dialog;
};

} // namespace talur
