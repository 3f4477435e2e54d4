#pragma once
// The dialog of Extras/Parameter anpassen: old and new values of the stiffness law, their standard errors,
// the residual and the points used, and a small preview of the curves with the points. "Übernehmen" accepts, "Abbrechen" rejects.
#include "shell/ParameterAnpassung.h"

#include <QDialog>

class QTableWidget;

namespace talur {
class AnpassungVorschau;
}

namespace talur {

class frmANPASSUNG : public QDialog {
    Q_OBJECT
public:
    frmANPASSUNG(const Anpassung& anpassung, bool english, QWidget* parent = nullptr);
    QTableWidget* tabelle() const { return m_tabelle; }
    AnpassungVorschau* vorschau() const { return m_vorschau; }

private:
    QTableWidget* m_tabelle = nullptr;
    AnpassungVorschau* m_vorschau = nullptr;
};

} // namespace talur
