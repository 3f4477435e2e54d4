#pragma once
// "Kontextmenü Mohrsche Bruchkurven": the Coulomb lines and the two stress limits of their fit. A modal
// dialog; OK stores the values in the record and redraws picture 12 and tables 17 to 19, or refuses a wrong
// limit with a box and stays open on its field.
#include "page/KontextMohr.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace talur {

class frmKONTEXT12 : public QDialog {
    Q_OBJECT
public:
    // neuZeichnen draws one picture of the page on the screen again.
    frmKONTEXT12(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen,
                 QWidget* parent = nullptr);

    QCheckBox* chkGER() const { return m_chkGER; }
    QLineEdit* txtSI1() const { return m_txtSI1; }
    QLineEdit* txtSI2() const { return m_txtSI2; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdABBRECHEN() const { return m_abbrechen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    KontextMohr m_logik;
    QCheckBox* m_chkGER = nullptr;
    QLineEdit* m_txtSI1 = nullptr;
    QLineEdit* m_txtSI2 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbrechen = nullptr;
};

} // namespace talur
