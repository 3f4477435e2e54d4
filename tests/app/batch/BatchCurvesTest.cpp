/*
 * Tests the curves command of talur-batch, mostly run in process through batch(). The JSON must
 * hold exactly the floats that KOMPRESSION, ENTLASTUNG and BRUCHKURVEN give for the fixture's
 * stored record. A stop at sigma max, a computation error and argument and file problems must each
 * report their exit status and message. The CSV layout is checked row by row. One test starts the
 * executable without a display, and the last calls parseCurvesArgs directly. Each test takes a
 * fresh ProjectFixture whose records K1, IDs 2 and 3, ZERO, NOE2 and O'B give the cases.
 */
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "curves/CurveTestData.h"
#include "curves/Compression.h"
#include "curves/Mohr.h"
#include "platform/core/Database.h"
#include "app/batch/BatchArgs.h"
#include "app/batch/BatchCommands.h"
#include "app/batch/CurvesCommand.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

namespace talur::batch {
namespace {

// The command and --db come first, then the extra options in the order given.
QStringList curves(const QString& db, const QStringList& more) {
    return QStringList{QStringLiteral("curves"), QStringLiteral("--db"), db} + more;
}

// Each number must read back as exactly the float that was computed.
void expectSeries(const QJsonValue& value, const std::vector<float>& expected, const char* name) {
    // A missing or non-array member reads as an empty array, so it fails the size check unless
    // nothing was expected.
    const QJsonArray array = value.toArray();
    ASSERT_EQ(static_cast<std::size_t>(array.size()), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<float>(array[static_cast<qsizetype>(i)].toDouble()), expected[i]) << name << " " << i;
}

// Record K1 of the fixture stores the typical record of the curve tests, with 99 steps.
CompressionInput storedCompression() {
    CompressionInput in = test::typicalCompression();
    in.N = 99;
    return in;
}

MohrInput storedMohr() { return test::typicalMohr(); }

TEST(BatchCurves, JsonHoldsEveryResultAsRoundTrippingFloats) {
    test::ProjectFixture project;
    // The hash is taken before the run so the end of the test can show the database was not
    // changed.
    const QByteArray before = fileHash(project.path());
    const BatchRun run = batch(curves(project.path(), {QStringLiteral("--record"), QStringLiteral("K1")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    const QJsonObject o = run.json();
    EXPECT_EQ(o["record"].toObject()["KEN"].toString(), QStringLiteral("K1"));
    EXPECT_EQ(o["record"].toObject()["ID"].toInt(), 1);

    // The reference results are computed here in the test, with their own sink, and compared with
    // what the command wrote.
    CollectingMessageSink sink;
    const auto c = KOMPRESSION(storedCompression(), sink);
    expectSeries(o["SIG"], c.SIG, "SIG");
    expectSeries(o["EPSN"], c.EPSN, "EPSN");
    expectSeries(o["EPSK"], c.EPSK, "EPSK");
    expectSeries(o["EPSW"], c.EPSW, "EPSW");
    expectSeries(o["EPOR"], c.EPOR, "EPOR");
    EXPECT_EQ(static_cast<float>(o["EPORA"].toDouble()), c.EPORA);
    EXPECT_EQ(o["void_ratio_anchor"].toString(), QStringLiteral("grid"));

    const std::vector<float> siv = {0.3f, 0.6f, 0.9f};
    const QJsonArray branches = o["branches"].toArray();
    ASSERT_EQ(branches.size(), 3);
    for (qsizetype k = 0; k < branches.size(); ++k) {
        const QJsonObject b = branches[k].toObject();
        EXPECT_EQ(static_cast<float>(b["SIV"].toDouble()), siv[k]);
        // Each branch is unloaded twice, once per strain measure: the conventional run gives
        // stress, strain and void ratio, the natural run only strain_natural.
        const auto conventional = ENTLASTUNG(c, siv[k], StrainMeasure::Conventional, sink);
        const auto natural = ENTLASTUNG(c, siv[k], StrainMeasure::Natural, sink);
        expectSeries(b["stress"], conventional->stress, "stress");
        expectSeries(b["strain"], conventional->strain, "strain");
        expectSeries(b["strain_natural"], natural->strain, "strain_natural");
        expectSeries(b["void_ratio"], conventional->voidRatio, "void_ratio");
    }
    // Null means the computation ran to the end without stopping at sigma max.
    EXPECT_TRUE(o["stopped_at"].isNull());

    // The failure curves start from an empty MohrResult and use all three preloading stresses.
    const auto m = BRUCHKURVEN(storedMohr(), c, siv, MohrResult{}, sink);
    expectSeries(o["PHIE"], m.PHIE, "PHIE");
    expectSeries(o["TAUE"], m.TAUE, "TAUE");
    expectSeries(o["PHIR"], m.PHIR, "PHIR");
    expectSeries(o["TAUR"], m.TAUR, "TAUR");
    const QJsonObject coulomb = o["coulomb"].toObject();
    EXPECT_EQ(static_cast<float>(coulomb["E"].toObject()["phi"].toDouble()), m.E.phi);
    EXPECT_EQ(static_cast<float>(coulomb["E"].toObject()["c"].toDouble()), m.E.c);
    EXPECT_EQ(static_cast<float>(coulomb["R"].toObject()["c"].toDouble()), m.R.c);
    const QJsonArray lines = coulomb["branches"].toArray();
    ASSERT_EQ(lines.size(), 3);
    // Only the third branch line is checked in detail; its SIV must be 0.9, the last preloading
    // stress.
    EXPECT_EQ(static_cast<float>(lines[2].toObject()["phi"].toDouble()), m.branchLines[2].phi);
    EXPECT_EQ(static_cast<float>(lines[2].toObject()["SIV"].toDouble()), 0.9f);
    EXPECT_TRUE(o["messages"].toArray().isEmpty());
    // The reference computation must also have raised no messages, so the empty messages array is
    // not a lost one.
    EXPECT_TRUE(sink.messages().empty());

    EXPECT_EQ(fileHash(project.path()), before); // the file given is never written
}

TEST(BatchCurves, StopAtSigmaMaxIsReportedAndUnfittedLinesAreNull) {
    test::ProjectFixture project;
    // Record 2 stores sigma max 1 below a preloading stress of 2, so only one branch is computed
    // before the stop.
    const BatchRun run = batch(curves(project.path(), {QStringLiteral("--id"), QStringLiteral("2")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject o = run.json();
    const QJsonObject stop = o["stopped_at"].toObject();
    EXPECT_EQ(stop["SIMAX"].toDouble(), 1.0);
    EXPECT_EQ(stop["SIV"].toDouble(), 2.0);
    EXPECT_EQ(o["branches"].toArray().size(), 1);
    const QJsonObject coulomb = o["coulomb"].toObject();
    // An unfitted line has a null phi and the state "none"; the three branch lines keep their
    // places and mark unfitted ones the same way.
    EXPECT_TRUE(coulomb["E"].toObject()["phi"].isNull());
    EXPECT_EQ(coulomb["E"].toObject()["state"].toString(), QStringLiteral("none"));
    const QJsonArray lines = coulomb["branches"].toArray();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toObject()["state"].toString(), QStringLiteral("fitted"));
    EXPECT_TRUE(lines[1].toObject()["phi"].isNull());
    const QJsonArray messages = o["messages"].toArray();
    ASSERT_EQ(messages.size(), 1);
    // The stop's message is the German text of the computation, with both stresses in it.
    EXPECT_TRUE(messages[0].toString().startsWith(QStringLiteral("Sigma max (1) muß größer oder gleich Sigma v (2)")));
}

TEST(BatchCurves, ComputationErrorWritesTheJsonAndFails) {
    test::ProjectFixture project;
    // ZERO holds a value that makes the computation divide by zero.
    const BatchRun run = batch(curves(project.path(), {QStringLiteral("--record"), QStringLiteral("ZERO")}));
    EXPECT_EQ(run.status, kComputationFailed);
    // The same line as the page command writes for the same box.
    EXPECT_EQ(run.err, "talur-batch: Bild 11: VB-Fehler: 11 Division durch Null\n");
    const QJsonObject o = run.json();
    // On failure the JSON is still written, with the results that were not computed set to null
    // and the error number listed.
    EXPECT_TRUE(o["SIG"].isNull());
    EXPECT_TRUE(o["coulomb"].isNull());
    EXPECT_EQ(o["errors"].toArray()[0].toObject()["number"].toInt(), 11);
    EXPECT_EQ(o["messages"].toArray()[0].toString(), QStringLiteral("VB-Fehler: 11\nDivision durch Null"));
}

TEST(BatchCurves, ErrorCasesExitWithOneLineOnStandardError) {
    test::ProjectFixture project;
    QFile text(project.file(QStringLiteral("notes.txt")));
    text.open(QIODevice::WriteOnly);
    text.write("no database here, just some text that is long enough to be looked at\n");
    text.close();
    const QString foreign = project.file(QStringLiteral("other.db"));
    {
        // The block closes the connection before the runs open the file.
        Connection db;
        db.create(foreign);
        // A database with only an E1 table of two columns, used to check that a database lacking
        // the expected tables is refused.
        db.execute(QStringLiteral("CREATE TABLE [E1] ([ID] INTEGER, [KEN] TEXT);"));
    }
    const QString db = project.path();
    const struct {
        QStringList arguments;
        int status;
        const char* errorStart;
    } cases[] = {
        {{}, kBadArguments, "talur-batch: no command given"},
        {{QStringLiteral("plot")}, kBadArguments, "talur-batch: unknown command plot"},
        {{QStringLiteral("curves"), QStringLiteral("--record"), QStringLiteral("K1")}, kBadArguments,
         "talur-batch: --db FILE is required"},
        {curves(db, {}), kBadArguments, "talur-batch: give either --record KEN or --id ID"},
        {curves(db, {QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--id"), QStringLiteral("1")}),
         kBadArguments, "talur-batch: give either"},
        {curves(db, {QStringLiteral("--id"), QStringLiteral("one")}), kBadArguments, "talur-batch: --id needs"},
        {curves(db, {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--format"), QStringLiteral("xml")}),
         kBadArguments, "talur-batch: --format is json or csv"},
        {curves(db, {QStringLiteral("--id")}), kBadArguments, "talur-batch: --id needs a value"},
        {curves(db, {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--verbose"), QStringLiteral("x")}),
         kBadArguments, "talur-batch: unknown option --verbose"},
        {curves(project.file(QStringLiteral("missing.db")), {QStringLiteral("--id"), QStringLiteral("1")}),
         kFileProblem, "talur-batch: no such file"},
        {curves(text.fileName(), {QStringLiteral("--id"), QStringLiteral("1")}), kFileProblem,
         "talur-batch: "},
        {curves(foreign, {QStringLiteral("--id"), QStringLiteral("1")}), kFileProblem, "talur-batch: "},
        {curves(db, {QStringLiteral("--record"), QStringLiteral("NOPE")}), kUnknownRecord,
         "talur-batch: no record 'NOPE'"},
        {curves(db, {QStringLiteral("--id"), QStringLiteral("42")}), kUnknownRecord,
         "talur-batch: no record with ID 42"},
        {curves(db, {QStringLiteral("--record"), QStringLiteral("NOE2")}), kUnknownRecord,
         "talur-batch: record with ID 5 has no parameters"},
        {curves(db, {QStringLiteral("--record"), QStringLiteral("O'B")}), kComputationFailed,
         "talur-batch: a stored value cannot be read: table E2, column SIA"},
    };
    for (const auto& c : cases) {
        const BatchRun run = batch(c.arguments);
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.err;
        // rfind with position 0 matches only at the start, so this checks that the error starts
        // with errorStart.
        EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << label << "\n" << run.err;
        const auto firstLine = run.err.find('\n');
        // Argument errors may go on with a usage text, so the one-line and empty-output rules
        // apply to every other status only.
        if (c.status != kBadArguments) {
            // The only newline is the last character: a single line that ends with a newline.
            EXPECT_EQ(firstLine, run.err.size() - 1) << "one line: " << run.err;
            EXPECT_TRUE(run.out.empty()) << label;
        }
    }
    // Refused files name what is wrong with them.
    EXPECT_NE(batch(curves(foreign, {QStringLiteral("--id"), QStringLiteral("1")})).err.find("not a TALUR database"),
              std::string::npos);
    // A text file is refused with the same wording as a database that has the wrong tables.
    EXPECT_NE(batch(curves(text.fileName(), {QStringLiteral("--id"), QStringLiteral("1")})).err.find("not a TALUR"),
              std::string::npos);
}

TEST(BatchCurves, CsvHasTheGridTableThenEachBranch) {
    test::ProjectFixture project;
    const QString out = project.file(QStringLiteral("k1.csv"));
    const BatchRun run = batch(curves(project.path(), {QStringLiteral("--record"), QStringLiteral("K1"),
                                                  QStringLiteral("--format"), QStringLiteral("csv"),
                                                  QStringLiteral("--out"), out}));
    ASSERT_EQ(run.status, 0) << run.err;
    // With --out the CSV goes to the file and nothing goes to standard output.
    EXPECT_TRUE(run.out.empty());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("SIG,EPSN,EPSK,EPSW,EPOR,PHIE,TAUE,PHIR,TAUR"));
    // Numbers are written with 9 significant digits, so the float nearest 0.01 appears as
    // 0.00999999978; the next three columns are 0.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0.00999999978,0,0,0,"))) << lines[1].toStdString();
    // Eight commas give nine fields, one per header column.
    EXPECT_EQ(lines[1].count(QLatin1Char(',')), 8);
    EXPECT_TRUE(lines[100].startsWith(QStringLiteral("1,"))) << lines[100].toStdString();
    // A blank line ends the grid table; each branch follows with its own title row (number and
    // SIV) and column header.
    EXPECT_EQ(lines[101], QString());
    EXPECT_EQ(lines[102], QStringLiteral("branch,row 1,SIV,0.300000012"));
    EXPECT_EQ(lines[103], QStringLiteral("stress,strain,strain_natural,void_ratio"));
    // Branch 1 ends at 0.3, grid stress 29: the 29 grid stresses before it, then σ_v.
    EXPECT_EQ(lines[104 + 28].section(QLatin1Char(','), 0, 0), QStringLiteral("0.289999992"));
    EXPECT_EQ(lines[104 + 29].section(QLatin1Char(','), 0, 0), QStringLiteral("0.300000012"));
    EXPECT_EQ(lines[104 + 30], QString());
    // One block per preloading stress.
    EXPECT_EQ(lines.filter(QStringLiteral("branch,")).size(), 3);
}

TEST(BatchCurves, ProgramRunsWithoutADisplay) {
    test::ProjectFixture project;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With DISPLAY and QT_QPA_PLATFORM gone, a program that needed a window system would fail to
    // start or exit with an error.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TALUR_BATCH_EXE), curves(project.path(), {QStringLiteral("--id"), QStringLiteral("3")}));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    EXPECT_EQ(o["SIG"].toArray().size(), 100);
    // Record 3 has no E3 rows, yet one Coulomb branch line is still written.
    EXPECT_TRUE(o["branches"].toArray().isEmpty()); // no E3 rows: no branches
    EXPECT_EQ(o["coulomb"].toObject()["branches"].toArray().size(), 1);

    // The same QProcess is started again after the first run has finished; curves without options
    // must fail on its arguments.
    process.start(QStringLiteral(TALUR_BATCH_EXE), {QStringLiteral("curves")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), kBadArguments);
}

TEST(BatchArgs, ParsesTheCurvesOptions) {
    // Options are accepted in any order, and "-3" after --id is read as its value, not as an
    // option.
    const auto parsed = parseCurvesArgs({QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--db"),
                                         QStringLiteral("a.db"), QStringLiteral("--id"), QStringLiteral("-3"),
                                         QStringLiteral("--out"), QStringLiteral("x.csv")});
    ASSERT_TRUE(parsed.args) << parsed.error.toStdString();
    EXPECT_EQ(parsed.args->db, QStringLiteral("a.db"));
    EXPECT_EQ(parsed.args->id, -3);
    EXPECT_FALSE(parsed.args->record);
    EXPECT_EQ(parsed.args->format, OutputFormat::Csv);
    EXPECT_EQ(parsed.args->out, QStringLiteral("x.csv"));
    const auto twice = parseCurvesArgs({QStringLiteral("--db"), QStringLiteral("a"), QStringLiteral("--db"),
                                        QStringLiteral("b"), QStringLiteral("--id"), QStringLiteral("1")});
    EXPECT_FALSE(twice.args);
    // A repeated option is refused with a message instead of the later value replacing the earlier
    // one.
    EXPECT_EQ(twice.error, QStringLiteral("--db given twice"));
}

} // namespace
} // namespace talur::batch
