#pragma once
// "Kontextmenü Kompressionskurven": the strain measure of the compression curves and their end stress.
// A modal dialog; OK stores both in the record and redraws pictures 11 and 12.
#include "page/KontextKompression.h"

#include "page/SeitenDialog.h"

class QComboBox;
class QPushButton;

namespace talur {

class frmKONTEXT11 : public SeitenDialog {
    Q_OBJECT
public:
    // neuZeichnen draws one picture of the page on the screen again.
    frmKONTEXT11(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                 QWidget* parent = nullptr);

    QComboBox* cboEPSE() const { return m_cboEPSE; }
    QComboBox* cboSIMAX() const { return m_cboSIMAX; }

protected:
    QPoint lage(const QRect& bildschirm) const override;

private:
    KontextKompression m_logik;
    QComboBox* m_cboEPSE = nullptr;
    QComboBox* m_cboSIMAX = nullptr;
};

} // namespace talur
