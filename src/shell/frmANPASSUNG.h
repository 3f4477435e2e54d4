#pragma once
// The dialog of Extras/Parameter anpassen: old and new values of the stiffness law, their standard errors,
// the residual and the points used. "Übernehmen" accepts, "Abbrechen" rejects.
#include "shell/ParameterAnpassung.h"

#include <QDialog>

class QTableWidget;

namespace talur {

class frmANPASSUNG : public QDialog {
    Q_OBJECT
public:
    frmANPASSUNG(const Anpassung& anpassung, bool english, QWidget* parent = nullptr);
    QTableWidget* tabelle() const { return m_tabelle; }

private:
    QTableWidget* m_tabelle = nullptr;
};

} // namespace talur
