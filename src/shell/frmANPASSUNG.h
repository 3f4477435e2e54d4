#pragma once
// The dialog of Extras/Parameter anpassen: old and new values of the stiffness law, their standard errors,
// the residual and the points used, and a small preview of the curves with the points; for a record with
// shear tests the same for the friction laws on a second tab. "Übernehmen" accepts, "Abbrechen" rejects.
#include "shell/ParameterAnpassung.h"

#include <QDialog>

class QTabWidget;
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
    // Null without shear tests.
    QTableWidget* scherTabelle() const { return m_scherTabelle; }
    AnpassungVorschau* scherVorschau() const { return m_scherVorschau; }
    QTabWidget* reiter() const { return m_reiter; }

private:
    QTabWidget* m_reiter = nullptr;
    QTableWidget* m_tabelle = nullptr;
    AnpassungVorschau* m_vorschau = nullptr;
    QTableWidget* m_scherTabelle = nullptr;
    AnpassungVorschau* m_scherVorschau = nullptr;
};

} // namespace talur
