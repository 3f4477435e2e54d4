// The input form's fourth tab: the record's measured compression points in a grid editor, with rows
// inserted and removed, read from a device file through a device configuration, and thinned out.
#include "input/FlxEvents.h"
#include "input/FlxImportSperre.h"
#include "input/MesspunktAeste.h"
#include "input/clsFLX.h"
#include "input/mdiEINGABE.h"
#include "platform/core/Database.h"
#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/NumberFormat.h"
#include "platform/draw/PictureBox.h"
#include "platform/grid/GridControl.h"
#include "records/DatenControls.h"
#include "records/RunContext.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talur {

namespace {

// The keys by which a device configuration's quantities find their columns (TALUR_VE2.SPALTE).
const QString kSchluesselSpannung = QStringLiteral("SIG");
const QString kSchluesselDehnung = QStringLiteral("EPS");

// The names of the device configurations, where the import reads them.
QStringList konfigurationen(RunContext& kontext) {
    // Stand-alone, the working copy stands in for the presets database.
    Connection& vorgaben = kontext.isStandalone() ? kontext.cnnX : kontext.cnnX_V;
    Recordset rs;
    rs.open(QStringLiteral("SELECT [AKVK] FROM [TALUR_VE1] WHERE [AKVK] IS NOT NULL ORDER BY [AKVK]"),
            vorgaben);
    QStringList namen;
    for (; !rs.eof(); rs.moveNext())
        namen << rs.value(0).toText();
    return namen;
}

} // namespace

QWidget* mdiEINGABE::registerVersuch() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Register3"));
    auto* spalten = new QHBoxLayout(seite);
    spalten->setContentsMargins(18, 16, 18, 16);
    spalten->setSpacing(24);

    m_versuchTraeger = new QWidget(seite);
    m_versuchTraeger->setObjectName(QStringLiteral("Versuchstraeger"));
    auto* grid = new GridControl(m_versuchTraeger);
    grid->setObjectName(QStringLiteral("msgVER"));
    grid->setIndex(1);
    m_txtVER = new QLineEdit(m_versuchTraeger);
    m_txtVER->setObjectName(QStringLiteral("txtVER"));
    setControlIndex(*m_txtVER, 1);
    m_cboVER = new QComboBox(m_versuchTraeger);
    m_cboVER->setObjectName(QStringLiteral("cboVER"));
    setControlIndex(*m_cboVER, 1);
    m_picVER = new PictureBox(m_versuchTraeger);
    m_picVER->setObjectName(QStringLiteral("picVER"));
    setControlIndex(*m_picVER, 1);
    m_felder.msgVER = grid;
    spalten->addWidget(m_versuchTraeger, 0, Qt::AlignTop);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(8);
    const struct {
        const char* name;
        const char* text;
    } befehle[] = {{"cmdVH", "Zeile einfügen"},
                   {"cmdVW", "Zeile entfernen"},
                   {"cmdVI", "Importieren …"},
                   {"cmdVF", "Zeilenfilter"}};
    for (const auto& b : befehle) {
        auto* knopf = new QPushButton(QString::fromUtf8(b.text), seite);
        knopf->setObjectName(QString::fromLatin1(b.name));
        setControlIndex(*knopf, 1);
        knoepfe->addWidget(knopf);
    }
    // The import's progress, shown only while a file is read.
    auto* fortschritt = new QProgressBar(seite);
    fortschritt->setObjectName(QStringLiteral("pgbVER"));
    fortschritt->setRange(0, 100);
    fortschritt->hide();
    knoepfe->addWidget(fortschritt);
    knoepfe->addStretch(1);
    spalten->addLayout(knoepfe);
    spalten->addStretch(1);
    return seite;
}

// Row number, effective stress, strain and the branch (0 first loading, 1 unloading/reloading) as a
// choice; no data row until the record's points are loaded or rows are inserted.
void mdiEINGABE::versuchEinrichten() {
    GridControl* grid = m_felder.msgVER;
    m_ver = std::make_unique<clsFLX>();
    m_ver->setEFLX(grid);
    m_ver->setETXT(m_txtVER);
    m_ver->setECBO(m_cboVER);
    m_ver->setEPIC(m_picVER);
    m_ver->setRunContext(&m_kontext);
    // Wide enough for any stored value in full (a single float, exponent included), so nothing is elided.
    m_ver->setELSB({12, 31, 31, 16});
    m_ver->setELST1({"Nr.", "σ′", "ε", "Ast"});
    m_ver->setELST2({"", "[MN/m²]", "[%]", "0/1"});
    m_ver->setELSTTT({"", "Effektive Spannung", "Dehnung", "0 Erstbelastung, 1 Ent- und Wiederbelastung"});
    m_ver->setELSTYP({1, 0, 0, 7});
    // No fixed decimals: the import and the row filter reformat the whole grid, and a first load step of
    // 0.0125 MN/m² must not come back as 0.013.
    m_ver->setELFORMAT({"#0", "", "", ""});
    m_ver->setELA({1, 2, 2, 2});
    m_ver->setELCBO(3, {QStringLiteral("0"), QStringLiteral("1")});
    m_ver->setELSELEK({"", kSchluesselSpannung, kSchluesselDehnung, ""});
    m_ver->SCHRIFTEINSTELLUNGEN(QString(), 11, 0, 0, 0, 0);

    // Room for the two header lines, twelve rows and the vertical scroll bar.
    const int rahmen = 4;
    int breite = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + rahmen;
    for (int c = 0; c < 4; ++c)
        breite += grid->colWidth(c);
    const int hoehe = grid->rowHeight(0) + 12 * grid->defaultRowHeight() + rahmen;
    grid->setGeometry(0, 0, breite, hoehe);
    m_versuchTraeger->setFixedSize(breite, hoehe);
    m_ver->BESCHRIFTEN();
    m_ver->ZEILEENTFERNEN();

    m_verEvents = std::make_unique<FlxEvents>(*m_ver);
    const auto knopf = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(knopf("cmdVH"), &QPushButton::clicked, this, [this] {
        m_ver->EINFUEGEN(0);
        m_ver->ZEILEEINFUEGEN();
    });
    connect(knopf("cmdVW"), &QPushButton::clicked, this, [this] {
        m_ver->EINFUEGEN(0);
        m_ver->ZEILEENTFERNEN();
    });
    connect(knopf("cmdVI"), &QPushButton::clicked, this, [this] { versuchImportieren(); });
    auto* fortschritt = findChild<QProgressBar*>(QStringLiteral("pgbVER"));
    fortschritt->setFormat(m_sprache == 1 ? QStringLiteral("%p % (Esc: stop)")
                                          : QStringLiteral("%p % (Esc: Abbruch)"));
    m_ver->importProgress().setShow([fortschritt](int prozent) {
        fortschritt->setVisible(prozent >= 0);
        if (prozent >= 0)
            fortschritt->setValue(prozent);
    });
    connect(knopf("cmdVF"), &QPushButton::clicked, this, [this] {
        m_ver->EINFUEGEN(0);
        m_ver->ZEILENFILTER();
    });
}

void mdiEINGABE::versuchImportieren() {
    const bool en = m_sprache == 1;
    const QString titel = en ? QStringLiteral("Import") : QStringLiteral("Importieren");
    m_ver->EINFUEGEN(0);
    QStringList namen;
    ErrorRunner runner(titel, en ? ErrorPrefix::English : ErrorPrefix::German);
    if (!runner.step([&] { namen = konfigurationen(m_kontext); }) || runner.failed())
        return;
    if (namen.isEmpty()) {
        dialogs().message(en ? QStringLiteral("No device configuration has been set up "
                                              "(Extras/Elektronikvorgaben)!")
                             : QStringLiteral("Es ist keine Elektronikvorgabe eingerichtet "
                                              "(Extras/Elektronikvorgaben)!"),
                          MsgButtons::Ok, MsgIcon::Exclamation, titel);
        return;
    }
    const std::optional<QString> akvk = dialogs().chooseItem(
        en ? QStringLiteral("Device configuration:") : QStringLiteral("Elektronikvorgabe:"), titel, namen, 0);
    if (!akvk || akvk->trimmed().isEmpty())
        return;
    // Measurement files are usually kept with the project.
    const QString start = QDir(m_kontext.PROJEKTSPFAD()).filePath(m_kontext.PROJEKT());
    const std::optional<QString> datei = dialogs().chooseOpenFile(
        en ? QStringLiteral("Measurement file") : QStringLiteral("Messdatei"), start,
        en ? QStringLiteral("Measurement files (*.txt *.csv *.dat *.asc);;All files (*)")
           : QStringLiteral("Messdateien (*.txt *.csv *.dat *.asc);;Alle Dateien (*)"));
    if (!datei || datei->trimmed().isEmpty())
        return;
    // The editor reads only into a grid with rows: an empty one gets its first row for the file, and
    // loses it again when nothing arrived.
    GridControl& grid = *m_felder.msgVER;
    const bool warLeer = !grid.enabled();
    if (warLeer)
        m_ver->ZEILEEINFUEGEN();
    {
        // Keys and clicks wait while the file is read; Escape asks whether to stop.
        FlxImportSperre sperre(m_ver->importProgress());
        m_ver->IMPORTIEREN(akvk->trimmed(), datei->trimmed());
    }
    if (warLeer && grid.rows() == grid.fixedRows() + 1 && grid.text(grid.fixedRows(), 1).isEmpty() &&
        grid.text(grid.fixedRows(), 2).isEmpty()) {
        m_ver->ZEILEENTFERNEN();
        return;
    }
    // A device file knows no branches: rows left without one get theirs from the stress history, where the
    // user sees and may change it, instead of all counting as first loading.
    std::vector<std::optional<double>> spannungen;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        spannungen.push_back(parseNumber(grid.text(r, 1)));
    const std::vector<std::optional<int>> aeste = aesteAusVerlauf(spannungen);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        const std::optional<int>& ast = aeste[std::size_t(r - grid.fixedRows())];
        if (ast && grid.text(r, 3).trimmed().isEmpty())
            grid.setText(r, 3, QString::number(*ast));
    }
}

} // namespace talur
