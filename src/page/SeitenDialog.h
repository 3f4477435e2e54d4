#pragma once
// The frame of the page's small dialogs: their content over an OK/Abbrechen row, where Abbrechen closes
// the dialog and OK is each dialog's own, and their place on the screen each time they are shown.
#include <QDialog>
#include <QPoint>
#include <QRect>

class QLayout;
class QPushButton;

namespace talur {

class SeitenDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdABBRECHEN() const { return m_abbrechen; }

protected:
    explicit SeitenDialog(QWidget* parent) : QDialog(parent) {}

    // Lays the dialog out as the content over the two buttons, at a fixed size.
    void mitKnoepfen(QLayout* inhalt, const QString& ok, const QString& abbrechen);
    void mitKnoepfen(QWidget* inhalt, const QString& ok, const QString& abbrechen);
    // The dialog's place on a screen of this geometry.
    virtual QPoint lage(const QRect& bildschirm) const = 0;
    void showEvent(QShowEvent* event) override;

private:
    void knoepfeAnnehmen(QPushButton* ok, QPushButton* abbrechen);

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbrechen = nullptr;
};

} // namespace talur
