#pragma once
// "Anzeigen": chooses which open output page to show. Shown without blocking; OK hands the chosen page's
// position among the open windows to the caller, which shows it and hides the other pages.
#include "page/Seitenwahl.h"

#include "page/SeitenDialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace talur {

class frmANZEIGEN : public SeitenDialog {
    Q_OBJECT
public:
    frmANZEIGEN(Seitenwahl wahl, int sprache, std::function<void(int fenster)> zeigen, QWidget* parent = nullptr);

    QLineEdit* txtSEITE() const { return m_txtSEITE; }
    QLabel* lblSEITEN(int i) const { return i == 0 ? m_verfuegbar : m_anzahl; }

protected:
    QPoint lage(const QRect& bildschirm) const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Seitenwahl m_wahl;
    std::function<void(int)> m_zeigen;
    QLineEdit* m_txtSEITE = nullptr;
    QLabel* m_verfuegbar = nullptr;
    QLabel* m_anzahl = nullptr;
};

} // namespace talur
