#pragma once
// The input form's record transfer: loads a record into the form's controls and stores them, column by
// column through record data-access objects bound to E1, E2, E3, the measured points V1 and the shear tests
// V2. Knows the controls, not the window that holds them, so it runs on any set of controls.
#include "records/clsDATEN.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QWidget;

namespace talur {

class GridControl;
class RunContext;

// The controls of one record. E2 columns in transfer order; exactly one of them is the list box SIMAX.
struct EingabeFelder {
    struct Feld {
        QString spalte;
        QLineEdit* text = nullptr;  // a text field ...
        QComboBox* liste = nullptr; // ... or the drop-down list
    };
    QLineEdit* txtKEN = nullptr;
    QLineEdit* txtKOM = nullptr;
    QList<Feld> e2;
    GridControl* msgFLX = nullptr;
    // The measured points (columns Nr., stress, strain, branch); none: the record's points are left alone.
    GridControl* msgVER = nullptr;
    // The shear tests (columns Nr., normal stress, shear stress, kind); none: left alone.
    GridControl* msgSCH = nullptr;
    // How boxes name a control: its label as the form shows it, and its tab (none for the identifier frame).
    struct Bezeichnung {
        QString feld;
        QString registerkarte;
    };
    QHash<const QWidget*, Bezeichnung> bezeichnungen;

    // The E2 columns in transfer order: A1, C1S, C1, A2, C2S, C2, SIBK, A, B, C, AR, CR, SIBS, EBS, SIA,
    // SIMAX, SI1, SI2, N, SI0, E0.
    static const QStringList& e2Spalten();
};

class EingabeTransfer {
public:
    // sprache: the language of the error boxes (1 English, else German).
    EingabeTransfer(RunContext& context, int sprache);

    // Loads record ID into the controls. The first failing transfer ends the loading, except those of KOM
    // and SIV. false when a transfer failed or an error box was left with Cancel.
    bool OEFFNEN(int32_t ID, const EingabeFelder& felder);
    // Stores the controls under record ID with AKT true. true only when every transfer up to SIV succeeded
    // (a failure of KOM is passed over); the first other failing transfer ends the storing.
    bool OK(int32_t ID, const EingabeFelder& felder);
    // The control of the first transfer that failed in the last OEFFNEN or OK; nullptr when none did.
    QWidget* fehlerFeld() const { return m_fehlerFeld; }
    // The line the boxes of a control's transfer get: the control's label and tab.
    static QString feldZeile(const EingabeFelder& felder, const QWidget* feld, int sprache);

    clsDATEN& E1() { return m_e1; }
    clsDATEN& E2() { return m_e2; }
    clsDATEN& E3() { return m_e3; }
    clsDATEN& V1() { return m_v1; }
    clsDATEN& V2() { return m_v2; }

private:
    struct Schritt {
        std::function<bool()> transfer;
        bool fehlerUebergehen = false;
        QWidget* feld = nullptr; // the control it reads or writes
    };
    bool ablauf(const QString& titel, const EingabeFelder& felder, const QList<Schritt>& schritte);
    // The rows of an optional table of points (V1, V2) with its value columns in grid columns 1, 2, ...
    void punkteLaden(QList<Schritt>& schritte, clsDATEN& daten, GridControl* grid, const QStringList& spalten);
    void punkteSpeichern(QList<Schritt>& schritte, int32_t ID, clsDATEN& daten, GridControl* grid,
                         const QStringList& spalten);

    RunContext& m_kontext;
    clsDATEN m_e1;
    clsDATEN m_e2;
    clsDATEN m_e3;
    clsDATEN m_v1;
    clsDATEN m_v2;
    int m_sprache;
    QWidget* m_fehlerFeld = nullptr;
};

} // namespace talur
