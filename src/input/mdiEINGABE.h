#pragma once
// The input form: one record's identifier, comment, parameters, preloading stresses, measured points and
// shear tests in a child window of the main window. Checks live in EingabePruefung, the record transfer in
// EingabeTransfer; the window adds the controls, their layout, the field checks on losing the focus, the keys
// and the grids' events.
//
// Captions are German in every language; messages follow the run context's language.
#include "input/EingabePruefung.h"
#include "input/EingabeTransfer.h"
#include "input/MessRaster.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace talur {

class clsFLX;
class FlxEvents;
class GridControl;
class PictureBox;
class RunContext;

// What the form asks of the main window; neither is required.
struct EingabeUmgebung {
    std::function<void(int)> befehlsfeldKlick; // the main window's panel click (Ctrl+S clicks panel 8)
    std::function<void()> beenden;             // the main menu's quit command (Alt+Q)
};

class mdiEINGABE : public QWidget {
    Q_OBJECT
public:
    explicit mdiEINGABE(RunContext& kontext, EingabeUmgebung umgebung = {}, QWidget* parent = nullptr);
    ~mdiEINGABE() override;

    // Loads record ID into the form; false when the loading ended early.
    bool OEFFNEN(int32_t ID);
    // Stores the form under record ID; true only when the values passed pruefen() and every transfer
    // succeeded. A failed transfer shows the control it failed on.
    bool OK(int32_t ID);
    // The checks of every field and of the preloading stresses, in the order of the tabs: the first that
    // fails shows its message and its field (tab switched, field focused, text selected); false then.
    bool pruefen();

    // The check a field runs when it loses the focus (true: passes); shows the message when it fails.
    bool feldPruefen(QLineEdit* feld);
    // The preloading stresses against the range of the curves: a warning beside the grid, never a box, so it
    // cannot take keys meant for the grid. Runs by itself whenever the grid's values or the range change.
    void vorbelastungenPruefen();
    QLabel* lblSIV() const { return m_lblSIV; }
    // Shows a control: its tab, the focus, its text selected.
    void feldZeigen(QWidget* feld);

    QLineEdit* txtKEN() const { return m_felder.txtKEN; }
    QLineEdit* txtKOM() const { return m_felder.txtKOM; }
    // A text field by its name ("txtA1", "txtN", ...); nullptr for an unknown name.
    QLineEdit* feld(const QString& name) const;
    // Writes a text field by its name as if typed (no check runs); false for an unknown name.
    bool setFeld(const QString& name, const QString& text);
    QComboBox* cboSIMAX() const { return m_cboSIMAX; }
    GridControl* msgFLX() const { return m_felder.msgFLX; }
    QLineEdit* txtFLX() const { return m_txtFLX; }
    QTabWidget* SSTab() const { return m_tab; }
    QGroupBox* fraKEN() const { return m_fraKEN; }
    clsFLX& flx() const { return *m_flx; }
    // The measured points: grid, its editor, and the buttons' actions.
    GridControl* msgVER() const { return m_felder.msgVER; }
    clsFLX& ver() const { return *m_ver; }
    // Asks for a device configuration of the presets and a measurement file, and reads the file's stresses
    // and strains into the grid.
    void versuchImportieren();
    const EingabeFelder& felder() const { return m_felder; }
    int SPRACHE() const { return m_sprache; }
    // The shear tests: grid, its editor, and the import of a device file's normal and shear stresses.
    GridControl* msgSCH() const { return m_felder.msgSCH; }
    clsFLX& sch() const { return *m_sch; }
    void scherImportieren();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // mdiEINGABEScher.cpp: the shear tests.
    QWidget* registerScher();
    void scherEinrichten();
    // mdiEINGABEVersuch.cpp: the row buttons of a grid of measured values, and the import of a device file
    // into one (false when no row arrived).
    void zeilenKnoepfe(clsFLX& editor, const char* einfuegen, const char* entfernen);
    bool rasterImportieren(clsFLX& editor, GridControl& grid);
    // Shows a grid's row that failed its check at OK, its value current; false.
    bool zeileZeigen(GridControl& grid, const eingabe::ZeilenMeldung& fehler);
    // The event forwarding after its editor, so that it goes first.
    MessRaster m_scher;
    std::unique_ptr<clsFLX> m_sch;
    std::unique_ptr<FlxEvents> m_schEvents;

private:
    // mdiEINGABEAufbau.cpp: the controls, their fonts and designed values.
    void aufbauen();
    QWidget* kennungsRahmen();
    QWidget* registerSteifigkeit();
    QWidget* registerMohr();
    QWidget* registerCoulomb();
    // mdiEINGABEVersuch.cpp: the measured points.
    QWidget* registerVersuch();
    void versuchEinrichten();
    QLineEdit* zahlenfeld(const QString& name, const QString& vorgabe = {});
    void rasterEinrichten();
    void groessenFestlegen();
    void kopfNeuZeichnen();

    void bezeichnungenSammeln();
    void vorbelastungenVormerken();
    std::optional<Meldung> feldMeldung(QLineEdit* feld) const;

    void beobachten(QObject* objekt);
    bool taste(QObject* watched, QEvent* event);
    bool fokusVerloren(QLineEdit* feld, QEvent* event);
    void anordnen();

    RunContext& m_kontext;
    EingabeUmgebung m_umgebung;
    int m_sprache = 3;
    QString m_dezimalpunkt;
    QScrollArea* m_rollen = nullptr;
    QWidget* m_flaeche = nullptr;
    QGroupBox* m_fraKEN = nullptr;
    QTabWidget* m_tab = nullptr;
    QComboBox* m_cboSIMAX = nullptr;
    QWidget* m_rasterTraeger = nullptr;
    QLineEdit* m_txtFLX = nullptr;
    PictureBox* m_picFLX = nullptr;
    QLabel* m_lblSIV = nullptr;
    bool m_sivVorgemerkt = false;
    EingabeFelder m_felder;
    std::unique_ptr<clsFLX> m_flx;
    std::unique_ptr<FlxEvents> m_flxEvents;
    QWidget* m_versuchTraeger = nullptr;
    QLineEdit* m_txtVER = nullptr;
    QComboBox* m_cboVER = nullptr;
    PictureBox* m_picVER = nullptr;
    std::unique_ptr<clsFLX> m_ver;
    std::unique_ptr<FlxEvents> m_verEvents;
    std::unique_ptr<EingabeTransfer> m_transfer;
    bool m_fokusZurueck = false;
};

} // namespace talur
