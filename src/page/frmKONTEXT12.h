#pragma once
// "Kontextmenü Mohrsche Bruchkurven": the Coulomb lines and the two stress limits of their fit. A modal
// dialog; OK stores the values in the record and redraws picture 12 and tables 17 to 19, or refuses a wrong
// limit with a box and stays open on its field.
#include "page/KontextMohr.h"

#include "page/SeitenDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace talur {

class frmKONTEXT12 : public SeitenDialog {
    Q_OBJECT
public:
    // neuZeichnen draws one picture of the page on the screen again.
    frmKONTEXT12(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                 QWidget* parent = nullptr);

    QCheckBox* chkGER() const { return m_chkGER; }
    QLineEdit* txtSI1() const { return m_txtSI1; }
    QLineEdit* txtSI2() const { return m_txtSI2; }

protected:
    QPoint lage(const QRect& bildschirm) const override;

private:
    KontextMohr m_logik;
    QCheckBox* m_chkGER = nullptr;
    QLineEdit* m_txtSI1 = nullptr;
    QLineEdit* m_txtSI2 = nullptr;
};

} // namespace talur
