#pragma once
// The modal export/import dialog: the other project chosen in a folder tree on the left with its records,
// the current project's records on the right, arrows to copy between them. The logic lives in ExpImp.
#include "records/ExpImp.h"

#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeView;

namespace talur {

class frmEXPIMP : public QDialog {
    Q_OBJECT
public:
    frmEXPIMP(RunContext& context, QWidget* parent = nullptr);
    ~frmEXPIMP() override;

    // True once the dialog has closed with another project opened: the main window's Tag is to read "OK".
    bool reportsOk() const { return m_reportsOk; }

    ExpImp& expImp() { return m_logic; }
    QGroupBox* fraEXP() const { return m_fraEXP; }
    QGroupBox* fraIMP() const { return m_fraIMP; }
    QTreeView* dirEXP() const { return m_tree; }
    QListWidget* lstEXP() const { return m_lstEXP; }
    QListWidget* lstIMP() const { return m_lstIMP; }
    QPushButton* cmdEXP() const { return m_cmdEXP; }
    QPushButton* cmdIMP() const { return m_cmdIMP; }
    QPushButton* cmdSCHLIESSEN() const { return m_cmdSCHLIESSEN; }

    // Makes the folder the tree's current one, as a click on it would.
    void chooseFolder(const QString& folder);
    void cmdEXP_Click();
    void cmdIMP_Click();
    void cmdSCHLIESSEN_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scrollToCurrent();
    void folderChanged(const QString& folder);
    void showFolder(const QString& folder);
    void showExternal();
    void showCurrent();
    static std::vector<int> selectedRows(const QListWidget* list);

    ExpImp m_logic;
    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QGroupBox* m_fraEXP = nullptr;
    QGroupBox* m_fraIMP = nullptr;
    QListWidget* m_lstEXP = nullptr;
    QListWidget* m_lstIMP = nullptr;
    QPushButton* m_cmdEXP = nullptr;
    QPushButton* m_cmdIMP = nullptr;
    QPushButton* m_cmdSCHLIESSEN = nullptr;
    bool m_syncing = false;
    bool m_unloaded = false;
    bool m_reportsOk = false;
};

} // namespace talur
