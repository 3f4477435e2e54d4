#pragma once
// "Kontextmenü Kompressionskurven": the strain measure of the compression curves and their end stress.
// A modal dialog; OK stores both in the record and redraws pictures 11 and 12.
#include "page/KontextKompression.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace talur {

class frmKONTEXT11 : public QDialog {
    Q_OBJECT
public:
    // neuZeichnen draws one picture of the page on the screen again.
    frmKONTEXT11(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                 QWidget* parent = nullptr);

    QComboBox* cboEPSE() const { return m_cboEPSE; }
    QComboBox* cboSIMAX() const { return m_cboSIMAX; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdABBRECHEN() const { return m_abbrechen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    KontextKompression m_logik;
    QComboBox* m_cboEPSE = nullptr;
    QComboBox* m_cboSIMAX = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbrechen = nullptr;
};

} // namespace talur
