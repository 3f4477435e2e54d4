/*
 * Moves a record between the input form's controls and the tables E1, E2, E3, V1 and V2, using
 * five clsDATEN objects bound to them in the constructor. OEFFNEN and OK each build a list of
 * steps. A step holds a transfer closure, a flag saying whether its failure is passed over, and
 * the control it touches. The list goes to ablauf, which runs the steps in order through an
 * ErrorRunner and remembers the control of the failing step. The optional tables V1 and V2 are
 * checked for existence when each step runs, so later steps see a table created earlier in the
 * same run.
 */
#include "input/EingabeTransfer.h"

#include "input/EingabeFeldHinweis.h"
#include "platform/core/ErrorRunner.h"
#include "platform/grid/GridControl.h"
#include "records/OptionalTable.h"
#include "records/RunContext.h"

#include <QComboBox>
#include <QLineEdit>

namespace talur {

namespace {

const QString kI1 = QStringLiteral("I1");

// A selection whose SPI1 is I1; every transfer of the msgFLX grid passes it.
GridSelection nachI1() {
    GridSelection sel;
    sel.SPI1 = kI1;
    return sel;
}

const QString kNR = QStringLiteral("NR");
// The value columns of V1 and V2, held by the grid columns 1 to 3; the row number is column 0.
const QStringList kPunktSpalten = {QStringLiteral("SIG"), QStringLiteral("EPS"), QStringLiteral("AST")};
const QStringList kScherSpalten = {QStringLiteral("SIG"), QStringLiteral("TAU"), QStringLiteral("ART")};

// A selection whose SPI1 is NR; every transfer of the point grids passes it.
GridSelection nachNR() {
    GridSelection sel;
    sel.SPI1 = kNR;
    return sel;
}

// The control a Feld stands for: the list box when set, else the text field. Steps and their boxes
// name this control.
QWidget* steuerelement(const EingabeFelder::Feld& feld) {
    return feld.liste ? static_cast<QWidget*>(feld.liste) : static_cast<QWidget*>(feld.text);
}

// A disabled grid, or one with no rows below its fixed header rows, counts as empty. Such a grid
// never causes the optional table to be created.
bool hatZeilen(const GridControl& grid) {
    return grid.enabled() && grid.rows() > grid.fixedRows();
}

} // namespace

// The static local is built once on first call and shared by every caller.
const QStringList& EingabeFelder::e2Spalten() {
    static const QStringList spalten = {QStringLiteral("A1"),    QStringLiteral("C1S"), QStringLiteral("C1"),
                                        QStringLiteral("A2"),    QStringLiteral("C2S"), QStringLiteral("C2"),
                                        QStringLiteral("SIBK"),  QStringLiteral("A"),   QStringLiteral("B"),
                                        QStringLiteral("C"),     QStringLiteral("AR"),  QStringLiteral("CR"),
                                        QStringLiteral("SIBS"),  QStringLiteral("EBS"), QStringLiteral("SIA"),
                                        QStringLiteral("SIMAX"), QStringLiteral("SI1"), QStringLiteral("SI2"),
                                        QStringLiteral("N"),     QStringLiteral("SI0"), QStringLiteral("E0")};
    return spalten;
}

// Each data object is bound to its table once here; OEFFNEN and OK only set the record key.
EingabeTransfer::EingabeTransfer(RunContext& context, int sprache)
    : m_kontext(context), m_e1(context), m_e2(context), m_e3(context), m_v1(context), m_v2(context),
      m_sprache(sprache) {
    m_e1.setETABELLE(QStringLiteral("E1"));
    m_e2.setETABELLE(QStringLiteral("E2"));
    m_e3.setETABELLE(QStringLiteral("E3"));
    m_v1.setETABELLE(QStringLiteral("V1"));
    m_v2.setETABELLE(QStringLiteral("V2"));
}

// A project made before the measured points or the shear tests has no table for them: its records have
// none.
void EingabeTransfer::punkteLaden(QList<Schritt>& schritte, clsDATEN& daten, GridControl* grid,
                                  const QStringList& spalten) {
    if (!grid)
        return;
    // The table name comes from the data object. When the table is missing, a single step greys
    // and disables the grid, and no column steps are added.
    if (!optionalTableExists(m_kontext.cnnX, daten.ETABELLE())) {
        schritte << Schritt{[grid] {
            // As a record without stored rows shows its grid.
            grid->setBackColor(grid->backColorFixed());
            grid->setEnabled(false);
            return true;
        }};
        return;
    }
    // NR fills grid column 0, then the value columns fill 1 to 3. For example, c = 0 gives the
    // grid column "1" for SIG.
    schritte << Schritt{[&daten, grid] { return daten.DTFFM(kNR, *grid, QStringLiteral("0"), nachNR()); }, false,
                        grid};
    for (int c = 0; c < spalten.size(); ++c)
        schritte << Schritt{[&daten, grid, spalte = spalten[c], nr = QString::number(c + 1)] {
                                return daten.DTFFM(spalte, *grid, nr, nachNR());
                            },
                            false, grid};
}

// Runs inside the caller's transaction, so a table made here goes again when the store fails. A record
// without rows writes nothing where the table does not exist, so such a project stays as it was.
void EingabeTransfer::punkteSpeichern(QList<Schritt>& schritte, int32_t ID, clsDATEN& daten, GridControl* grid,
                                      const QStringList& spalten) {
    if (!grid)
        return;
    // The name is read once now and captured by value in every closure below.
    const QString tabelle = daten.ETABELLE();
    // This first step sets the key and creates the table only when the grid has rows. Because it
    // runs before the column steps, they find the new table.
    schritte << Schritt{[this, ID, &daten, grid, tabelle] {
        daten.setESPIDW(ID);
        if (hatZeilen(*grid) && !optionalTableExists(m_kontext.cnnX, tabelle))
            optionalTableCreate(m_kontext.cnnX, tabelle);
        return true;
    }};
    const auto spalteSpeichern = [this, &daten, grid, tabelle](const QString& spalte, const QString& nr) {
        return Schritt{[this, &daten, grid, tabelle, spalte, nr] {
                           // A column step writes nothing while the table is still missing, which
                           // happens only for an empty grid in a project without the table.
                           if (!optionalTableExists(m_kontext.cnnX, tabelle))
                               return true;
                           return daten.DFTF(spalte, *grid, nr, nachNR());
                       },
                       false, grid};
    };
    schritte << spalteSpeichern(kNR, QStringLiteral("0"));
    for (int c = 0; c < spalten.size(); ++c)
        schritte << spalteSpeichern(spalten[c], QString::number(c + 1));
    // A row left blank (the one Enter appends after the last value) is no point.
    schritte << Schritt{[this, ID, tabelle, spalten] {
        if (!optionalTableExists(m_kontext.cnnX, tabelle))
            return true;
        // For example, with V2 and ID 7 the statement becomes DELETE FROM [V2] WHERE [ID]=7 AND
        // [SIG] IS NULL AND [TAU] IS NULL AND [ART] IS NULL. A row holding any value stays.
        QString sql = QStringLiteral("DELETE FROM [%1] WHERE [ID]=%2").arg(tabelle).arg(ID);
        for (const QString& spalte : spalten)
            sql += QStringLiteral(" AND [%1] IS NULL").arg(spalte);
        m_kontext.cnnX.execute(sql);
        return true;
    }};
}

// A transfer that throws shows the error box: OK goes on with the next transfer (the result stays false),
// Cancel ends. A transfer that reports failure has shown its own message and ends the run unless its
// failure is passed over.
// Every box of a step names the step's control; the first control whose step failed is kept, so the form
// can show it.
bool EingabeTransfer::ablauf(const QString& titel, const EingabeFelder& felder, const QList<Schritt>& schritte) {
    // Cleared first, so fehlerFeld reports only this run.
    m_fehlerFeld = nullptr;
    EingabeFeldHinweis hinweis;
    ErrorRunner runner(titel, m_sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    for (const Schritt& schritt : schritte) {
        // Gives each step's boxes the line naming its control. The line is empty for a step
        // without a control or without a label.
        hinweis.setZeile(feldZeile(felder, schritt.feld, m_sprache));
        bool gelungen = false, geworfen = false;
        // geworfen is set before the transfer and cleared after it, so it stays true only when the
        // transfer threw and runner.step caught the error. weiter is false when the box was left
        // with Cancel.
        const bool weiter = runner.step([&] {
            geworfen = true;
            gelungen = schritt.transfer();
            geworfen = false;
        });
        // A thrown step records its control only if none was recorded yet; with OK the loop
        // continues.
        if (geworfen && !m_fehlerFeld)
            m_fehlerFeld = schritt.feld;
        if (!weiter)
            return false;
        // A reported failure that is not passed over ends the run, with this step's control as the
        // one to show.
        if (!geworfen && !gelungen && !schritt.fehlerUebergehen) {
            m_fehlerFeld = schritt.feld;
            return false;
        }
    }
    // A step that threw and was passed with OK still makes the result false here.
    return !runner.failed();
}

QString EingabeTransfer::feldZeile(const EingabeFelder& felder, const QWidget* feld, int sprache) {
    const auto it = felder.bezeichnungen.constFind(feld);
    // Returns no line for a null control or one without an entry. For example, English with label
    // SIA and tab Curves gives "Input field: SIA, tab Curves".
    if (!feld || it == felder.bezeichnungen.constEnd())
        return {};
    const bool englisch = sprache == 1;
    QString zeile = (englisch ? QStringLiteral("Input field: ") : QStringLiteral("Eingabefeld: ")) + it->feld;
    if (!it->registerkarte.isEmpty())
        zeile += (englisch ? QStringLiteral(", tab ") : QStringLiteral(", Register ")) + it->registerkarte;
    return zeile;
}

bool EingabeTransfer::OEFFNEN(int32_t ID, const EingabeFelder& f) {
    QList<Schritt> schritte;
    // All five data objects get the key in one leading step, before any column moves.
    schritte << Schritt{[this, ID] {
        m_e1.setESPIDW(ID);
        m_e2.setESPIDW(ID);
        m_e3.setESPIDW(ID);
        m_v1.setESPIDW(ID);
        m_v2.setESPIDW(ID);
        return true;
    }};
    schritte << Schritt{[this, &f] { return m_e1.DTFTT(QStringLiteral("KEN"), *f.txtKEN); }, false, f.txtKEN};
    // true: a failed KOM transfer is passed over, as is SIV below.
    schritte << Schritt{[this, &f] { return m_e1.DTFTT(QStringLiteral("KOM"), *f.txtKOM); }, true, f.txtKOM};
    for (const EingabeFelder::Feld& feld : f.e2)
        schritte << Schritt{[this, &feld] {
                                return feld.liste ? m_e2.DTFMT(feld.spalte, *feld.liste)
                                                  : m_e2.DTFTT(feld.spalte, *feld.text);
                            },
                            false, steuerelement(feld)};
    // I1 goes to grid column 0 and SIV to grid column 1 of msgFLX.
    schritte << Schritt{[this, &f] { return m_e3.DTFFM(kI1, *f.msgFLX, QStringLiteral("0"), nachI1()); }, false,
                        f.msgFLX};
    schritte << Schritt{
        [this, &f] { return m_e3.DTFFM(QStringLiteral("SIV"), *f.msgFLX, QStringLiteral("1"), nachI1()); }, true,
        f.msgFLX};
    punkteLaden(schritte, m_v1, f.msgVER, kPunktSpalten);
    punkteLaden(schritte, m_v2, f.msgSCH, kScherSpalten);
    return ablauf(QStringLiteral("Datei/Öffnen"), f, schritte);
}

bool EingabeTransfer::OK(int32_t ID, const EingabeFelder& f) {
    QList<Schritt> schritte;
    // Unlike OEFFNEN, each data object gets its key just before its own columns.
    schritte << Schritt{[this, ID] {
        m_e1.setESPIDW(ID);
        return true;
    }};
    schritte << Schritt{[this, &f] { return m_e1.DFTT(QStringLiteral("KEN"), *f.txtKEN); }, false, f.txtKEN};
    schritte << Schritt{[this, &f] { return m_e1.DFTT(QStringLiteral("KOM"), *f.txtKOM); }, true, f.txtKOM};
    // Marks the stored record active; this step has no control, so its boxes carry no field line.
    schritte << Schritt{[this] { return m_e1.DVTB(QStringLiteral("AKT"), true); }};
    schritte << Schritt{[this, ID] {
        m_e2.setESPIDW(ID);
        return true;
    }};
    for (const EingabeFelder::Feld& feld : f.e2)
        schritte << Schritt{[this, &feld] {
                                return feld.liste ? m_e2.DFTMT(feld.spalte, *feld.liste)
                                                  : m_e2.DFTT(feld.spalte, *feld.text);
                            },
                            false, steuerelement(feld)};
    schritte << Schritt{[this, ID] {
        m_e3.setESPIDW(ID);
        return true;
    }};
    schritte << Schritt{[this, &f] { return m_e3.DFTF(kI1, *f.msgFLX, QStringLiteral("0"), nachI1()); }, false,
                        f.msgFLX};
    // false: unlike in OEFFNEN, a failed SIV transfer ends the store.
    schritte << Schritt{
        [this, &f] { return m_e3.DFTF(QStringLiteral("SIV"), *f.msgFLX, QStringLiteral("1"), nachI1()); }, false,
        f.msgFLX};
    // The point tables come last, after every E1, E2 and E3 column.
    punkteSpeichern(schritte, ID, m_v1, f.msgVER, kPunktSpalten);
    punkteSpeichern(schritte, ID, m_v2, f.msgSCH, kScherSpalten);
    return ablauf(QStringLiteral("OK"), f, schritte);
}

} // namespace talur
