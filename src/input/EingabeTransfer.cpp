#include "input/EingabeTransfer.h"

#include "input/EingabeFeldHinweis.h"
#include "platform/core/ErrorRunner.h"
#include "platform/grid/GridControl.h"
#include "records/Messpunkte.h"
#include "records/RunContext.h"

#include <QComboBox>
#include <QLineEdit>

namespace talur {

namespace {

const QString kI1 = QStringLiteral("I1");

GridSelection nachI1() {
    GridSelection sel;
    sel.SPI1 = kI1;
    return sel;
}

const QString kNR = QStringLiteral("NR");
// V1's value columns and the grid columns that hold them; the row number is column 0.
const std::pair<QString, QString> kPunktSpalten[] = {
    {QStringLiteral("SIG"), QStringLiteral("1")},
    {QStringLiteral("EPS"), QStringLiteral("2")},
    {QStringLiteral("AST"), QStringLiteral("3")},
};

GridSelection nachNR() {
    GridSelection sel;
    sel.SPI1 = kNR;
    return sel;
}

QWidget* steuerelement(const EingabeFelder::Feld& feld) {
    return feld.liste ? static_cast<QWidget*>(feld.liste) : static_cast<QWidget*>(feld.text);
}

bool hatZeilen(const GridControl& grid) {
    return grid.enabled() && grid.rows() > grid.fixedRows();
}

} // namespace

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

EingabeTransfer::EingabeTransfer(RunContext& context, int sprache)
    : m_kontext(context), m_e1(context), m_e2(context), m_e3(context), m_v1(context), m_sprache(sprache) {
    m_e1.setETABELLE(QStringLiteral("E1"));
    m_e2.setETABELLE(QStringLiteral("E2"));
    m_e3.setETABELLE(QStringLiteral("E3"));
    m_v1.setETABELLE(QStringLiteral("V1"));
}

// A project made before the measured points has no table for them: its records have none.
void EingabeTransfer::punkteLaden(QList<Schritt>& schritte, const EingabeFelder& f) {
    if (!f.msgVER)
        return;
    if (!messpunkteTabelleVorhanden(m_kontext.cnnX)) {
        schritte << Schritt{[this, &f] {
            // As a record without stored rows shows its grid.
            f.msgVER->setBackColor(f.msgVER->backColorFixed());
            f.msgVER->setEnabled(false);
            return true;
        }};
        return;
    }
    schritte << Schritt{[this, &f] { return m_v1.DTFFM(kNR, *f.msgVER, QStringLiteral("0"), nachNR()); }, false,
                        f.msgVER};
    for (const auto& [spalte, nr] : kPunktSpalten)
        schritte << Schritt{[this, &f, spalte, nr] { return m_v1.DTFFM(spalte, *f.msgVER, nr, nachNR()); },
                            false, f.msgVER};
}

// Runs inside the caller's transaction, so a table made here goes again when the store fails. A record
// without points writes nothing where the table does not exist, so such a project stays as it was.
void EingabeTransfer::punkteSpeichern(QList<Schritt>& schritte, int32_t ID, const EingabeFelder& f) {
    if (!f.msgVER)
        return;
    schritte << Schritt{[this, ID, &f] {
        m_v1.setESPIDW(ID);
        if (hatZeilen(*f.msgVER))
            messpunkteTabelleAnlegen(m_kontext.cnnX);
        return true;
    }};
    schritte << Schritt{[this, &f] {
        if (!messpunkteTabelleVorhanden(m_kontext.cnnX))
            return true;
        return m_v1.DFTF(kNR, *f.msgVER, QStringLiteral("0"), nachNR());
    }, false, f.msgVER};
    for (const auto& [spalte, nr] : kPunktSpalten)
        schritte << Schritt{[this, &f, spalte, nr] {
            if (!messpunkteTabelleVorhanden(m_kontext.cnnX))
                return true;
            return m_v1.DFTF(spalte, *f.msgVER, nr, nachNR());
        }, false, f.msgVER};
}

// A transfer that throws shows the error box: OK goes on with the next transfer (the result stays false),
// Cancel ends. A transfer that reports failure has shown its own message and ends the run unless its
// failure is passed over.
// Every box of a step names the step's control; the first control whose step failed is kept, so the form
// can show it.
bool EingabeTransfer::ablauf(const QString& titel, const EingabeFelder& felder, const QList<Schritt>& schritte) {
    m_fehlerFeld = nullptr;
    EingabeFeldHinweis hinweis;
    ErrorRunner runner(titel, m_sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    for (const Schritt& schritt : schritte) {
        hinweis.setZeile(feldZeile(felder, schritt.feld, m_sprache));
        bool gelungen = false, geworfen = false;
        const bool weiter = runner.step([&] {
            geworfen = true;
            gelungen = schritt.transfer();
            geworfen = false;
        });
        if (geworfen && !m_fehlerFeld)
            m_fehlerFeld = schritt.feld;
        if (!weiter)
            return false;
        if (!geworfen && !gelungen && !schritt.fehlerUebergehen) {
            m_fehlerFeld = schritt.feld;
            return false;
        }
    }
    return !runner.failed();
}

QString EingabeTransfer::feldZeile(const EingabeFelder& felder, const QWidget* feld, int sprache) {
    const auto it = felder.bezeichnungen.constFind(feld);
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
    schritte << Schritt{[this, ID] {
        m_e1.setESPIDW(ID);
        m_e2.setESPIDW(ID);
        m_e3.setESPIDW(ID);
        m_v1.setESPIDW(ID);
        return true;
    }};
    schritte << Schritt{[this, &f] { return m_e1.DTFTT(QStringLiteral("KEN"), *f.txtKEN); }, false, f.txtKEN};
    schritte << Schritt{[this, &f] { return m_e1.DTFTT(QStringLiteral("KOM"), *f.txtKOM); }, true, f.txtKOM};
    for (const EingabeFelder::Feld& feld : f.e2)
        schritte << Schritt{[this, &feld] {
                                return feld.liste ? m_e2.DTFMT(feld.spalte, *feld.liste)
                                                  : m_e2.DTFTT(feld.spalte, *feld.text);
                            },
                            false, steuerelement(feld)};
    schritte << Schritt{[this, &f] { return m_e3.DTFFM(kI1, *f.msgFLX, QStringLiteral("0"), nachI1()); }, false,
                        f.msgFLX};
    schritte << Schritt{
        [this, &f] { return m_e3.DTFFM(QStringLiteral("SIV"), *f.msgFLX, QStringLiteral("1"), nachI1()); }, true,
        f.msgFLX};
    punkteLaden(schritte, f);
    return ablauf(QStringLiteral("Datei/Öffnen"), f, schritte);
}

bool EingabeTransfer::OK(int32_t ID, const EingabeFelder& f) {
    QList<Schritt> schritte;
    schritte << Schritt{[this, ID] {
        m_e1.setESPIDW(ID);
        return true;
    }};
    schritte << Schritt{[this, &f] { return m_e1.DFTT(QStringLiteral("KEN"), *f.txtKEN); }, false, f.txtKEN};
    schritte << Schritt{[this, &f] { return m_e1.DFTT(QStringLiteral("KOM"), *f.txtKOM); }, true, f.txtKOM};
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
    schritte << Schritt{
        [this, &f] { return m_e3.DFTF(QStringLiteral("SIV"), *f.msgFLX, QStringLiteral("1"), nachI1()); }, false,
        f.msgFLX};
    punkteSpeichern(schritte, ID, f);
    return ablauf(QStringLiteral("OK"), f, schritte);
}

} // namespace talur
