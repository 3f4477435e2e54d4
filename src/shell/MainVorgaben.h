#pragma once
// Extras/Elektronikvorgaben on the main window: the editor of the device configurations. Stand-alone
// runs have no presets database of their own, so the item stays greyed there.
#include <QObject>

namespace talur {

class frmMAIN;

class MainVorgaben : public QObject {
    Q_OBJECT
public:
    // Attaches itself to the menu item mnuVEVORGABEN.
    explicit MainVorgaben(frmMAIN& main);

    void mnuVEVORGABEN_Click();

private:
    frmMAIN& m_main;
};

} // namespace talur
