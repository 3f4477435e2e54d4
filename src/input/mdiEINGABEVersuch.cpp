// The input form's fourth tab: the record's measured compression points in a grid editor, with rows
// inserted and removed, read from a device file through a device configuration, and thinned out. The
// import serves the shear tests' grid as well.
#include "input/FlxEvents.h"
#include "input/FlxImportSperre.h"
#include "input/MessRaster.h"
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
    const MessRaster r = messRasterAnlegen(QStringLiteral("Register3"), 1, QStringLiteral("VER"),
                                           {{"cmdVH", "Zeile einfügen"},
                                            {"cmdVW", "Zeile entfernen"},
                                            {"cmdVI", "Importieren …"},
                                            {"cmdVF", "Zeilenfilter"}});
    m_versuchTraeger = r.traeger;
    m_txtVER = r.txt;
    m_cboVER = r.cbo;
    m_picVER = r.pic;
    m_felder.msgVER = r.grid;
    return r.seite;
}

// Row number, effective stress, strain and the branch (0 first loading, 1 unloading/reloading) as a
// choice; no data row until the record's points are loaded or rows are inserted.
void mdiEINGABE::versuchEinrichten() {
    m_ver = std::make_unique<clsFLX>();
    // Wide enough for any stored value in full (a single float, exponent included), so nothing is elided.
    const MessSpalten spalten{{12, 31, 31, 16},
                              {"Nr.", "σ′", "ε", "Ast"},
                              {"", "[MN/m²]", "[%]", "0/1"},
                              {"", "Effektive Spannung", "Dehnung", "0 Erstbelastung, 1 Ent- und Wiederbelastung"},
                              {"", kSchluesselSpannung, kSchluesselDehnung, ""}};
    messEditorEinrichten(*m_ver, {m_versuchTraeger->parentWidget(), m_versuchTraeger, m_felder.msgVER, m_txtVER,
                                  m_cboVER, m_picVER},
                         m_kontext, spalten, 12, m_sprache);
    m_verEvents = std::make_unique<FlxEvents>(*m_ver);
    zeilenKnoepfe(*m_ver, "cmdVH", "cmdVW");
    connect(findChild<QPushButton*>(QStringLiteral("cmdVI")), &QPushButton::clicked, this,
            [this] { versuchImportieren(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdVF")), &QPushButton::clicked, this, [this] {
        m_ver->EINFUEGEN(0);
        m_ver->ZEILENFILTER();
    });
}

void mdiEINGABE::zeilenKnoepfe(clsFLX& editor, const char* einfuegen, const char* entfernen) {
    connect(findChild<QPushButton*>(QString::fromLatin1(einfuegen)), &QPushButton::clicked, this, [&editor] {
        editor.EINFUEGEN(0);
        editor.ZEILEEINFUEGEN();
    });
    connect(findChild<QPushButton*>(QString::fromLatin1(entfernen)), &QPushButton::clicked, this, [&editor] {
        editor.EINFUEGEN(0);
        editor.ZEILEENTFERNEN();
    });
}

void mdiEINGABE::versuchImportieren() {
    GridControl& grid = *m_felder.msgVER;
    if (!rasterImportieren(*m_ver, grid))
        return;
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

bool mdiEINGABE::rasterImportieren(clsFLX& editor, GridControl& grid) {
    const bool en = m_sprache == 1;
    const QString titel = en ? QStringLiteral("Import") : QStringLiteral("Importieren");
    editor.EINFUEGEN(0);
    QStringList namen;
    ErrorRunner runner(titel, en ? ErrorPrefix::English : ErrorPrefix::German);
    if (!runner.step([&] { namen = konfigurationen(m_kontext); }) || runner.failed())
        return false;
    if (namen.isEmpty()) {
        dialogs().message(en ? QStringLiteral("No device configuration has been set up "
                                              "(Extras/Elektronikvorgaben)!")
                             : QStringLiteral("Es ist keine Elektronikvorgabe eingerichtet "
                                              "(Extras/Elektronikvorgaben)!"),
                          MsgButtons::Ok, MsgIcon::Exclamation, titel);
        return false;
    }
    const std::optional<QString> akvk = dialogs().chooseItem(
        en ? QStringLiteral("Device configuration:") : QStringLiteral("Elektronikvorgabe:"), titel, namen, 0);
    if (!akvk || akvk->trimmed().isEmpty())
        return false;
    // Measurement files are usually kept with the project.
    const QString start = QDir(m_kontext.PROJEKTSPFAD()).filePath(m_kontext.PROJEKT());
    const std::optional<QString> datei = dialogs().chooseOpenFile(
        en ? QStringLiteral("Measurement file") : QStringLiteral("Messdatei"), start,
        en ? QStringLiteral("Measurement files (*.txt *.csv *.dat *.asc);;All files (*)")
           : QStringLiteral("Messdateien (*.txt *.csv *.dat *.asc);;Alle Dateien (*)"));
    if (!datei || datei->trimmed().isEmpty())
        return false;
    // The editor reads only into a grid with rows: an empty one gets its first row for the file, and
    // loses it again when nothing arrived.
    const bool warLeer = !grid.enabled();
    if (warLeer)
        editor.ZEILEEINFUEGEN();
    {
        // Keys and clicks wait while the file is read; Escape asks whether to stop.
        FlxImportSperre sperre(editor.importProgress());
        editor.IMPORTIEREN(akvk->trimmed(), datei->trimmed());
    }
    if (warLeer && grid.rows() == grid.fixedRows() + 1 && grid.text(grid.fixedRows(), 1).isEmpty() &&
        grid.text(grid.fixedRows(), 2).isEmpty()) {
        editor.ZEILEENTFERNEN();
        return false;
    }
    return true;
}

} // namespace talur
