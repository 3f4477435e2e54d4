#pragma once
// "Kontextmenü Seite": header/footer, page numbering and the two colours of the output page. Shown
// without blocking; OK hands the choice to the page.
#include "page/KontextSeite.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace talur {

class frmKONTEXT : public QDialog {
    Q_OBJECT
public:
    frmKONTEXT(KontextSeite logik, int sprache, std::function<void(const KontextWahl&)> ok, QWidget* parent = nullptr);

    const KontextSeite& logik() const { return m_logik; }
    QCheckBox* chkBOKF() const { return m_chkBOKF; }
    QCheckBox* chkBOKFS() const { return m_chkBOKFS; }
    QPushButton* cmdFARBEN(int i) const { return i == 0 ? m_farben0 : m_farben1; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdABBRECHEN() const { return m_abbrechen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zeigen();
    void bestaetigen();

    KontextSeite m_logik;
    int m_sprache;
    std::function<void(const KontextWahl&)> m_okAktion;
    QGroupBox* m_rahmen = nullptr;
    QCheckBox* m_chkBOKF = nullptr;
    QCheckBox* m_chkBOKFS = nullptr;
    QPushButton* m_farben0 = nullptr;
    QPushButton* m_farben1 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbrechen = nullptr;
};

} // namespace talur
