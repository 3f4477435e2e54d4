// talur-admin: the normal mode without the frame program, and the demo project.
#include "ShellFixture.h"

#include "input/FlxDevice.h"
#include "platform/core/Database.h"
#include "platform/core/SystemInfo.h"
#include "records/DbCheck.h"
#include "shell/ParameterAnpassung.h"
#include "shell/StatusPanels.h"
#include "app/admin/AdminTool.h"
#include "app/admin/DemoProject.h"
#include "curves/ShearEvaluation.h"
#include "curves/io/RecordCurves.h"
#include "records/Scherversuche.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace talur::test {

namespace {

// Runs AdminTool in process against string-backed streams. When output is given, it receives
// stdout followed by stderr as one text. The exit code is returned unchanged.
int runAdmin(const QStringList& arguments, QString* output = nullptr) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = AdminTool::run(arguments, outStream, errStream);
    if (output)
        *output = out + err;
    return code;
}

// Overwrites the file with UTF-8 text and returns the path, so the call can stand inside an
// argument list.
QString writeText(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
    return path;
}

} // namespace

TEST_F(ShellTest, AdminDeviceWritesAConfigurationTheImportReads) {
    const QString file = writeText(root() + QStringLiteral("/oedo.json"), QStringLiteral(R"({
        "AKVK": "Oedometer A", "ZL": 4, "DATUM": "TT.MM.JJJJ", "UHRZEIT": "hh:mm:ss", "KENZ1NR": 1,
        "TZS": "<TAB>",
        "quantities": [ {"SPALTE": "SIG", "POSITION": 2, "FAKTOR": 0.001, "SUFFIX": "kN"},
                        {"SPALTE": "EPS", "POSITION": 0} ] })"));
    QString output;
    ASSERT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", file}, &output), 0)
        << output.toStdString();
    // The summary line counts the quantities and gives the key IDK 1 assigned to the first
    // configuration.
    EXPECT_TRUE(output.startsWith(QStringLiteral("device   Oedometer A (IDK 1, 2 quantities)")));
    // A second configuration takes the next key; the same name again is replaced and keeps its key.
    writeText(
        root() + QStringLiteral("/scher.json"),
        QStringLiteral(
            R"({"AKVK": "Scherbox", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "EPS", "POSITION": 1}]})"));
    ASSERT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", root() + "/scher.json"}), 0);
    // Same AKVK as before, so IDK 1 takes this description in place of the earlier one, with three
    // lines and only one quantity.
    writeText(file, QStringLiteral(R"({"AKVK": "Oedometer A", "ZL": 3, "TZS": ";", "KENZ1KZ": "DATA",
        "quantities": [ {"SPALTE": "SIG", "POSITION": 2, "PRAEFIX": "F=", "FAKTOR": 2} ] })"));
    ASSERT_EQ(runAdmin({"device", "--file", file}), 0); // the stored settings folder
    const QString presets = settingsFolder() + QStringLiteral("/VORGABE.db");
    // The fields of IDK 1 that the first description filled and the second leaves out come back as
    // <null>; IDK 2 is unchanged.
    EXPECT_EQ(rowsOf(presets, QStringLiteral("SELECT * FROM TALUR_VE1 ORDER BY IDK")),
              QStringList({"1|Oedometer A|3|<null>|<null>|<null>|DATA|;|<null>",
                           "2|Scherbox|2|<null>|<null>|<null>|<null>|;|<null>"}));
    // Scherbox's quantity has no FAKTOR and is stored with 1. Oedometer A keeps only the single
    // quantity of its second description, as MNR 1.
    EXPECT_EQ(rowsOf(
                  presets,
                  QStringLiteral(
                      "SELECT IDK, MNR, SPALTE, POSITION, PRAEFIX, FAKTOR FROM TALUR_VE2 ORDER BY IDK, MNR")),
              QStringList({"1|1|SIG|2|F=|2", "2|1|EPS|1|<null>|1"}));

    // The grid's import reads it through the presets connection of the running program.
    ASSERT_EQ(start(), StartResult::Running);
    FlxDevice device;
    // Found by its AKVK through the running window's context, with the values of the replacement.
    ASSERT_EQ(readFlxDevice(m_main->context(), QStringLiteral("Oedometer A"), device), FlxDeviceRead::Ok);
    EXPECT_EQ(device.ZL, 3);
    EXPECT_EQ(device.KENZ1KZ, QStringLiteral("DATA"));
    EXPECT_EQ(device.TZS, QStringLiteral(";"));
    ASSERT_EQ(device.quantities.size(), 1u);
    EXPECT_EQ(device.quantities[0].SPALTE, QStringLiteral("SIG"));
    EXPECT_EQ(device.quantities[0].POSITION, 2);
    EXPECT_EQ(device.quantities[0].PRAEFIX, QStringLiteral("F="));
    EXPECT_EQ(device.quantities[0].FAKTOR, 2.0);
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
}

TEST_F(ShellTest, AdminDeviceRefusesABadDescriptionAndChangesNothing) {
    const QString presets = settingsFolder() + QStringLiteral("/VORGABE.db");
    const QString file = root() + QStringLiteral("/bad.json");
    // A description to refuse, and a piece of the message the refusal must contain.
    struct Case {
        const char* json;
        const char* says;
    };
    // Note on POSITION: the first test accepted POSITION 2 with ZL 4, while here ZL 2 accepts 0
    // and refuses 2. ZL 1 without TZS is also refused.
    const Case cases[] = {
        {"{", "device description:"},
        {R"({"ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})", "\"AKVK\""},
        {R"({"AKVK": "A", "ZL": 0, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})", "\"ZL\""},
        {R"({"AKVK": "A", "ZL": 1, "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})", "one value per line"},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": []})", "\"quantities\""},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 2}]})",
         "\"POSITION\""},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0, "FAKTOR": "x"}]})",
         "\"FAKTOR\""},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "KENZ1NR": "zwei", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})",
         "\"KENZ1NR\""},
        {R"({"AKVK": "A", "ZL": 2, "TSZ": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})",
         "unknown key \"TSZ\""},
        // Each field within what its table and the import can hold.
        {R"({"AKVK": 1e20, "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})",
         "\"AKVK\" must be a text"},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "NOPE", "POSITION": 0}]})",
         "\"SPALTE\" must name a column the import fills: SIG, EPS, TAU in quantity 1"},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0, "FAKTOR": 0}]})",
         "\"FAKTOR\" must be a number from 1e-9 to 1e9"},
        {R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0, "FAKTOR": 1e-300}]})",
         "\"FAKTOR\" must be a number from 1e-9 to 1e9"},
        {"{\"AKVK\": \"A\\u0000B\", \"ZL\": 2, \"TZS\": \";\", \"quantities\": [{\"SPALTE\": \"SIG\", \"POSITION\": 0}]}",
         "\"AKVK\" holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeText(file, QString::fromUtf8(c.json));
        QString output;
        // Exit code 1 for every refused description, each with its own message.
        EXPECT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", file}, &output), 1);
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.says))) << output.toStdString();
    }
    // None of the refusals stored a row.
    EXPECT_TRUE(rowsOf(presets, QStringLiteral("SELECT * FROM TALUR_VE1")).isEmpty());
    QString output;
    EXPECT_EQ(
        runAdmin({"device", "--settings", settingsFolder(), "--file", root() + "/missing.json"}, &output), 1);
    EXPECT_EQ(runAdmin({"device", "--settings", settingsFolder()}, &output), 2);
    EXPECT_TRUE(output.contains(QStringLiteral("device needs --file")));
#ifdef Q_OS_UNIX
    // A device that never ends is refused, not read until memory runs out.
    EXPECT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", "/dev/zero"}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("/dev/zero is not a file"))) << output.toStdString();
#endif
    // Another program holds the presets database: said so after a short wait, nothing stored.
    {
        writeText(file, QStringLiteral(R"({"AKVK": "A", "ZL": 2, "TZS": ";", "quantities": [{"SPALTE": "SIG", "POSITION": 0}]})"));
        // A second connection holds an exclusive transaction on VORGABE.db, so the tool cannot
        // write. The ROLLBACK frees the file for the cases below.
        Connection other;
        other.open(presets);
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", file}, &output), 1);
        EXPECT_TRUE(output.contains(QStringLiteral("is in use by another program"))) << output.toStdString();
        other.execute(QStringLiteral("ROLLBACK"));
    }
    // 1,048,577 spaces is one byte over 1 << 20, refused for its size alone.
    writeText(file, QStringLiteral(" ").repeated((1 << 20) + 1));
    EXPECT_EQ(runAdmin({"device", "--settings", settingsFolder(), "--file", file}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("larger than a device description can be"))) << output.toStdString();
    // The later refusals stored nothing either.
    EXPECT_TRUE(rowsOf(presets, QStringLiteral("SELECT * FROM TALUR_VE1")).isEmpty());
}

TEST_F(ShellTest, AdminSetupPreparesTheNormalModeForTheCurrentUser) {
    // Neither folder exists yet; setup has to create both.
    const QString settings = root() + QStringLiteral("/fresh/settings");
    const QString projects = root() + QStringLiteral("/fresh/projects");
    ASSERT_EQ(runAdmin({"setup", "--settings", settings, "--projects", projects, "--project", "B-2024.07",
                        "--person", "K. Nagel"}),
              0);
    // Read from the user-scope settings that SetUp redirected into m_root.
    EXPECT_EQ(sys::getSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad")), settings);
    EXPECT_FALSE(DbCheck::check(settings + QStringLiteral("/ARCHIV.db"), DbKind::Archive));
    EXPECT_FALSE(DbCheck::check(settings + QStringLiteral("/VORGABE.db"), DbKind::Presets));
    EXPECT_FALSE(DbCheck::check(projects + QStringLiteral("/B-2024.07/TALUR.db"), DbKind::Project));

    // Starting on the fixture's program folder picks up project, path and person from the row that
    // setup wrote.
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->context().PROJEKT(), QStringLiteral("B-2024.07"));
    EXPECT_EQ(m_main->context().PROJEKTSPFAD(), projects);
    EXPECT_EQ(m_main->context().BEARBEITER(), QStringLiteral("K. Nagel"));
    EXPECT_TRUE(m_dialogs.transcript().isEmpty());
    // The window is closed before the second setup changes the row.
    m_main->mnuBEENDEN_Click();

    // A second setup keeps the databases and moves the user to another project.
    ASSERT_EQ(runAdmin({"setup", "--settings", settings, "--projects", projects, "--project", "B-2025.01"}),
              0);
    ASSERT_EQ(start(), StartResult::Running);
    EXPECT_EQ(m_main->context().PROJEKT(), QStringLiteral("B-2025.01"));
    // A setup without --person leaves BEARBEITER as TESTER, not the earlier K. Nagel.
    EXPECT_EQ(m_main->context().BEARBEITER(), QStringLiteral("TESTER"));
}

TEST_F(ShellTest, AdminSetupRefusesASettingsFolderWithAForeignArchive) {
    const QString settings = root() + QStringLiteral("/foreign");
    QDir().mkpath(settings);
    QFile file(settings + QStringLiteral("/ARCHIV.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Any bytes that are not a database, standing in the settings folder as ARCHIV.db.
    file.write("foreign content");
    file.close();
    QString output;
    EXPECT_EQ(runAdmin({"setup", "--settings", settings, "--projects", projectsFolder(), "--project", "P1"},
                       &output),
              1);
    EXPECT_TRUE(output.contains(QStringLiteral("keine Archivdatenbank"))) << output.toStdString();
    // Nothing else was changed.
    EXPECT_EQ(sys::getSetting(QStringLiteral("Extras"), QStringLiteral("Datenbankpfad")), settingsFolder());
}

TEST(AdminTool, UsageOnWrongArguments) {
    const QStringList wrong[] = {
        {}, {"setup", "--settings"}, {"setup", "--settings", "x"}, {"demo"}, {"frobnicate"}};
    for (const QStringList& arguments : wrong) {
        QString output;
        EXPECT_EQ(runAdmin(arguments, &output), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Usage:")));
    }
    QString help;
    // Help is not a usage error: it exits with 0 and names the demo form.
    EXPECT_EQ(runAdmin({"--help"}, &help), 0);
    EXPECT_TRUE(help.contains(QStringLiteral("talur-admin demo DIR")));
}

TEST_F(ShellTest, DemoProjectRunsStandaloneWithOneActiveRecord) {
    const QString demo = root() + QStringLiteral("/demo");
    QDir().mkpath(demo + QStringLiteral("/SOURCE"));
    // SOURCE, holding the fixture's empty TALUR.db, serves as the demo's program folder; the
    // project is written beside it as TE0000.00.
    QFile::copy(programFolder() + QStringLiteral("/TALUR.db"), demo + QStringLiteral("/SOURCE/TALUR.db"));
    ASSERT_EQ(runAdmin({"demo", demo}), 0);
    const QString database = demo + QStringLiteral("/TE0000.00/TALUR.db");
    EXPECT_FALSE(DbCheck::check(database, DbKind::Project));
    ASSERT_EQ(runAdmin({"demo", demo}), 0); // a second run replaces the demo
    // The replacing run leaves exactly the three demo records.
    EXPECT_EQ(countRecords(database), 3);
    // A fourth, inactive record of our own, which only --keep may preserve.
    addRecord(database, 4, QStringLiteral("EIGEN"), {}, false);
    QString output;
    ASSERT_EQ(runAdmin({"demo", demo, "--keep"}, &output), 0); // --keep keeps a valid one
    EXPECT_EQ(countRecords(database), 4);
    EXPECT_TRUE(output.startsWith(QStringLiteral("kept")));
    QFile::remove(database);
    // After the database is removed, --keep writes the demo afresh with three records.
    ASSERT_EQ(runAdmin({"demo", demo, "--keep"}), 0); // and makes a missing one
    EXPECT_EQ(countRecords(database), 3);

    // Started with SOURCE as program folder, so the window opens the demo project.
    ASSERT_EQ(start(demo + QStringLiteral("/SOURCE")), StartResult::Running);
    EXPECT_EQ(m_main->context().PROJEKT(), QStringLiteral("TE0000.00"));
    // Panel 6 shows the active record's KEN, with its comment as tooltip.
    EXPECT_EQ(m_main->stbMAIN().panel(6)->text(), QStringLiteral("TON-W1"));
    EXPECT_EQ(m_main->stbMAIN().panel(6)->toolTip(), QStringLiteral("Weicher Ton, Bohrung B1, 3,5 m"));

    // The stiff clay's oedometer test is there to try the fit on: its law is met to the test's scatter,
    // and the stored first guess is moved.
    const Anpassung fit = parameterAnpassen(m_main->context(), 2, false);
    ASSERT_TRUE(fit.ok()) << fit.fehler.toStdString();
    EXPECT_EQ(fit.KEN, QStringLiteral("TON-S1"));
    EXPECT_EQ(fit.fit.firstLoading.points, 8);
    EXPECT_EQ(fit.fit.unloading.points, 11);
    EXPECT_LT(fit.fit.firstLoading.rms, 0.05);
    EXPECT_LT(fit.fit.unloading.rms, 0.05);
    // Each parameter moved by more than 5 % of its stored first guess.
    EXPECT_GT(std::abs(fit.fit.parameters.A1 - fit.alt.A1), 0.05 * fit.alt.A1);
    EXPECT_GT(std::abs(fit.fit.parameters.A2 - fit.alt.A2), 0.05 * fit.alt.A2);

    // Its shear tests lie about the Coulomb lines its friction-angle laws give: a line fitted to them comes
    // within a degree and a few kN/m² of the record's own.
    std::vector<ShearPoint> scher;
    // The stored art is passed to ShearKind as it stands.
    for (const Scherpunkt& p : scherpunkteLesen(m_main->context().cnnX, 2))
        scher.push_back({p.sig, p.tau, ShearKind(p.art)});
    ASSERT_EQ(scher.size(), 7u);
    RecordCurves curves;
    ASSERT_EQ(runRecordCurves(m_main->context(), 2, curves), LoadStatus::Loaded);
    ASSERT_TRUE(curves.mohr.has_value());
    const ShearEvaluation auswertung = evaluateShear(scher);
    const struct {
        const char* name;
        const CoulombEstimate& versuch;
        const CoulombLine& gesetz;
        std::size_t punkte;
    } linien[] = {{"peak", auswertung.peak, curves.mohr->E, 4}, {"residual", auswertung.residual, curves.mohr->R, 3}};
    for (const auto& l : linien) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(l.versuch.fitted()) << l.versuch.reason;
        EXPECT_EQ(l.versuch.rows.size(), l.punkte);
        // Within 1 degree for phi and 3 for c, as the comment above allows.
        EXPECT_NEAR(*l.versuch.phi, l.gesetz.phi, 1.0);
        EXPECT_NEAR(*l.versuch.c, l.gesetz.c, 3.0);
        EXPECT_GT(l.versuch.phiError, 0.0); // scattered, not on the line
    }
}

TEST(DemoProject, RecordsArePlausibleSoils) {
    const QList<DemoRecord> records = DemoProject::records();
    ASSERT_EQ(records.size(), 3);
    int active = 0;
    double previousStiffness = 0;
    for (const DemoRecord& record : records) {
        SCOPED_TRACE(record.KEN.toStdString());
        active += record.AKT ? 1 : 0;
        EXPECT_LE(record.KEN.size(), 8);
        EXPECT_LE(record.KOM.size(), 50);
        QHash<QString, double> p;
        // Collected by column name, so a repeated column would lower the count below 21.
        for (const auto& [column, value] : record.parameters)
            p.insert(column, value);
        EXPECT_EQ(p.size(), 21);
        // The first record is compared against 0.
        EXPECT_GT(p["A1"], previousStiffness); // soft clay, stiff clay, dense sand
        previousStiffness = p["A1"];
        EXPECT_GT(p["A2"], 5 * p["A1"]); // reloading is much stiffer
        EXPECT_LT(p["SIA"], p["SI0"]);
        EXPECT_LT(p["SI0"], p["SIMAX"]);
        // SIMAX must be one of these ten values.
        EXPECT_TRUE(QList<double>({0.2, 0.4, 0.6, 0.8, 1, 2, 4, 6, 8, 10}).contains(p["SIMAX"]));
        EXPECT_GE(p["N"], 10);
        EXPECT_LE(p["N"], 1000);
        EXPECT_LT(p["SI1"], p["SI2"]);
        EXPECT_GE(record.preloads.size(), 2);
        // Every preload lies strictly between SIA and SIMAX.
        for (double preload : record.preloads) {
            EXPECT_GT(preload, p["SIA"]);
            EXPECT_LT(preload, p["SIMAX"]);
        }
        for (const DemoShear& point : record.shear) {
            EXPECT_GT(point.SIG, p["SIA"]);
            EXPECT_LE(point.SIG, p["SIMAX"]);
            EXPECT_GT(point.TAU, 0.0);
            EXPECT_LT(point.TAU, point.SIG); // friction angles below 45°
            EXPECT_TRUE(point.ART == 0 || point.ART == 1);
        }
        // Measured points also stay within SIA to SIMAX and use AST 0 or 1 only.
        for (const DemoPoint& point : record.points) {
            EXPECT_GT(point.SIG, p["SIA"]);
            EXPECT_LE(point.SIG, p["SIMAX"]);
            EXPECT_TRUE(point.AST == 0 || point.AST == 1);
        }
    }
    // Exactly one of the three demo records is active.
    EXPECT_EQ(active, 1);
}

} // namespace talur::test
