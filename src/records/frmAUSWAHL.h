#pragma once
// The modal record selection dialog: a multi-selection list of identifiers, OK and Abbrechen. The logic
// lives in Auswahl; the dialog shows it and passes the user's clicks on.
#include "records/Auswahl.h"

#include <QDialog>
#include <QItemSelection>

class QListWidget;
class QPushButton;

namespace talur {

class frmAUSWAHL : public QDialog {
    Q_OBJECT
public:
    // ownerInner: the owner's inner area in global coordinates, which places the dialog.
    frmAUSWAHL(Connection& cnnX, const QString& mode, int sprache, const QRect& ownerInner,
               QWidget* parent = nullptr);

    // "OK" after the selection was stored, else "Abbrechen".
    const QString& tag() const { return m_tag; }
    Auswahl& auswahl() { return m_auswahl; }
    QListWidget* lstKEN() const { return m_list; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdABBRECHEN() const { return m_cancel; }

    void cmdOK_Click();
    void cmdABBRECHEN_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void showSelection();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    Auswahl m_auswahl;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_tag = QStringLiteral("Abbrechen");
    bool m_syncing = false;
};

} // namespace talur
