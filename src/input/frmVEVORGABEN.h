#pragma once
// Extras/Elektronikvorgaben: the device configurations of the presets database, one at a time. The work
// is FlxVorgaben's; this dialog shows its texts and hands them back.
#include "input/FlxVorgaben.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace talur {

class frmVEVORGABEN : public QDialog {
    Q_OBJECT
public:
    explicit frmVEVORGABEN(RunContext& context, QWidget* parent = nullptr);

    FlxVorgaben& vorgaben() { return m_vorgaben; }
    // The fields as they stand, and whether they differ from the configuration shown.
    FlxVorgabeTexte currentTexts() const;
    bool edited() const;

    void cmdNEU_Click();
    bool cmdSPEICHERN_Click();
    void cmdLOESCHEN_Click();

protected:
    void reject() override;

private:
    void buildFields(QWidget* box);
    void fillList(int selectIDK);
    void showTexts(const FlxVorgabeTexte& texts);
    void listChanged(int row);
    // Unsaved changes: true when the user may go on (saved, or dropped on purpose).
    bool mayLeave();
    QString text(const char* german, const char* english) const;
    void refuse(const QString& text);

    FlxVorgaben m_vorgaben;
    int m_sprache;
    FlxVorgabeTexte m_shown;
    bool m_filling = false;
    QListWidget* m_list = nullptr;
    QLineEdit *m_AKVK = nullptr, *m_ZL = nullptr, *m_DATUM = nullptr, *m_UHRZEIT = nullptr,
              *m_KENZ1NR = nullptr, *m_KENZ1KZ = nullptr, *m_TZS = nullptr, *m_TZZ = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton *m_new = nullptr, *m_delete = nullptr, *m_save = nullptr, *m_close = nullptr;
};

} // namespace talur
