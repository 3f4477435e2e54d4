#pragma once
// "Kontextmenü Seite": header/footer, page numbering and the two colours of the output page. Shown
// without blocking; OK hands the choice to the page.
#include "page/KontextSeite.h"

#include "page/SeitenDialog.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace talur {

class frmKONTEXT : public SeitenDialog {
    Q_OBJECT
public:
    frmKONTEXT(KontextSeite logik, int sprache, std::function<void(const KontextWahl&)> ok, QWidget* parent = nullptr);

    const KontextSeite& logik() const { return m_logik; }
    QCheckBox* chkBOKF() const { return m_chkBOKF; }
    QCheckBox* chkBOKFS() const { return m_chkBOKFS; }
    QPushButton* cmdFARBEN(int i) const { return i == 0 ? m_farben0 : m_farben1; }

protected:
    QPoint lage(const QRect& bildschirm) const override;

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
};

} // namespace talur
