// talur-batch evaluate: the evaluation of a record's measured points and shear tests as JSON, the refusals
// of the methods as null with their reasons, and the exit statuses of a record without points, a project without their table,
// a stored value that cannot be read and a wrong option.
#include "curves/OedometerTestData.h"
#include "curves/fit/ShearTestData.h"
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "records/Messpunkte.h"
#include "records/Scherversuche.h"
#include "app/batch/BatchProject.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace talur::batch {
namespace {

// The fixture's parameters (records 1 "K1" and 3 "NOE3").
CompressionInput fixtureRecord() {
    CompressionInput in = test::typicalCompression();
    in.N = 99;
    return in;
}

test::BilinearTest fixtureLine() {
    test::BilinearTest t;
    t.eStart = test::anchoredStart(fixtureRecord());
    return t;
}

void insertPoints(Connection& db, int id, const std::vector<OedometerPoint>& points) {
    // Stored in reverse: the rows count by NR, not by storage order.
    for (int nr = static_cast<int>(points.size()) - 1; nr >= 0; --nr) {
        const OedometerPoint& p = points[static_cast<std::size_t>(nr)];
        db.execute(QStringLiteral("INSERT INTO [V1] VALUES (%1,%2,%3,%4,%5);")
                       .arg(id)
                       .arg(nr)
                       .arg(double(p.sig), 0, 'g', 9)
                       .arg(double(p.eps), 0, 'g', 9)
                       .arg(p.ast));
    }
}

void insertShear(Connection& db, int id, const std::vector<ShearPoint>& points) {
    for (std::size_t nr = 0; nr < points.size(); ++nr)
        db.execute(QStringLiteral("INSERT INTO [V2] VALUES (%1,%2,%3,%4,%5);")
                       .arg(id)
                       .arg(nr)
                       .arg(double(points[nr].sig), 0, 'g', 9)
                       .arg(std::isfinite(points[nr].tau) ? QString::number(double(points[nr].tau), 'g', 9)
                                                          : QStringLiteral("NULL"))
                       .arg(int(points[nr].kind)));
}

// Shear tests from the known friction laws on K1's curve, a peak and a residual one at each of 8 stresses,
// and last a peak row without τ.
std::vector<ShearPoint> fixtureShear() {
    std::vector<ShearPoint> points = test::shearPoints(
        test::knownFrictionLaws(), test::compressionCurves(fixtureRecord()), test::geometric(0.02, 0.9, 8));
    points.push_back({0.5f, std::numeric_limits<float>::quiet_NaN(), ShearKind::Peak});
    return points;
}

// K1 carries points on a bilinear line, NOE3 two points, ZERO (a zero stiffness coefficient) the same line;
// K1 and ZERO carry the same shear tests, NOE3 two peak ones.
class BatchEvaluate : public ::testing::Test {
protected:
    void SetUp() override {
        Connection db;
        db.open(fixture.path());
        messpunkteTabelleAnlegen(db);
        insertPoints(db, 1, fixtureLine().points());
        insertPoints(db, 3, {{0.1f, 1.0f, 0}, {0.2f, 2.0f, 0}});
        insertPoints(db, 4, fixtureLine().points());
        scherpunkteTabelleAnlegen(db);
        insertShear(db, 1, fixtureShear());
        insertShear(db, 3, {{0.1f, 0.06f, ShearKind::Peak}, {0.2f, 0.11f, ShearKind::Peak}});
        insertShear(db, 4, fixtureShear());
        db.close();
    }
    QStringList evaluate(const char* record) const {
        return {QStringLiteral("evaluate"), QStringLiteral("--db"), fixture.path(), QStringLiteral("--record"),
                QString::fromUtf8(record)};
    }
    test::ProjectFixture fixture;
};

QJsonObject member(const QJsonObject& json, const char* path0, const char* path1 = nullptr) {
    QJsonObject o = json[QLatin1String(path0)].toObject();
    return path1 ? o[QLatin1String(path1)].toObject() : o;
}

void expectEvaluated(const QJsonObject& json, int virginPoints) {
    const test::BilinearTest t = fixtureLine();
    EXPECT_EQ(json[QLatin1String("record")].toString(), QLatin1String("K1"));
    EXPECT_NEAR(json[QLatin1String("initial_void_ratio")].toDouble(), t.eStart, 1e-6);
    EXPECT_TRUE(json[QLatin1String("void_ratio_reason")].isNull());
    const QJsonArray points = json[QLatin1String("points")].toArray();
    ASSERT_EQ(points.size(), t.loading + t.unloading);
    // The first point lies at zero strain: its void ratio is the one at the start.
    EXPECT_NEAR(points[0].toObject()[QLatin1String("void_ratio")].toDouble(), t.eStart, 1e-6);
    EXPECT_EQ(json[QLatin1String("moduli")].toArray().size(), points.size() - 1);
    const QJsonObject cc = member(json, "compression_index");
    EXPECT_NEAR(cc[QLatin1String("value")].toDouble(), t.Cc, 1e-5);
    EXPECT_EQ(cc[QLatin1String("rows")].toArray().size(), virginPoints);
    EXPECT_NEAR(member(json, "swelling_index")[QLatin1String("value")].toDouble(), t.Cs, 1e-5);
    for (const char* method : {"casagrande", "becker"}) {
        SCOPED_TRACE(method);
        const QJsonObject m = member(json, "preconsolidation", method);
        EXPECT_NEAR(m[QLatin1String("value")].toDouble() / t.sigmaBreak(), 1.0, 1e-5);
        EXPECT_TRUE(m[QLatin1String("reason")].isNull());
        EXPECT_FALSE(m[QLatin1String("rows")].toArray().isEmpty());
    }
    EXPECT_TRUE(member(json, "preconsolidation", "pacheco_silva")[QLatin1String("value")].isDouble());
    const QJsonArray preloading = member(json, "preconsolidation")[QLatin1String("preloading_stresses")].toArray();
    ASSERT_EQ(preloading.size(), 3);
    EXPECT_NEAR(preloading[0].toDouble(), 0.3, 1e-6);
    EXPECT_NEAR(preloading[2].toDouble(), 0.9, 1e-6);
}

TEST_F(BatchEvaluate, WritesTheEvaluationAndLeavesTheDatabaseAlone) {
    const QByteArray before = fileHash(fixture.path());
    const BatchRun run = batch(evaluate("K1"));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    EXPECT_TRUE(run.err.empty());
    expectEvaluated(run.json(), 3);
    EXPECT_EQ(fileHash(fixture.path()), before);

    const QString out = fixture.file(QStringLiteral("evaluate.json"));
    const BatchRun toFile =
        batch(evaluate("K1") << QStringLiteral("--virgin-points") << QStringLiteral("4") << QStringLiteral("--out") << out);
    ASSERT_EQ(toFile.status, kSuccess) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BatchRun read;
    read.out = file.readAll().toStdString();
    expectEvaluated(read.json(), 4);
}

// Methods the points or the record do not allow are null with the reason; the command still succeeds.
TEST_F(BatchEvaluate, RefusedMethodsAreNullWithTheirReason) {
    const BatchRun few = batch(evaluate("NOE3"));
    ASSERT_EQ(few.status, kSuccess) << few.err;
    const QJsonObject cc = member(few.json(), "compression_index");
    EXPECT_TRUE(cc[QLatin1String("value")].isNull());
    EXPECT_EQ(cc[QLatin1String("reason")].toString(),
              QLatin1String("too few first-loading points for the virgin line: 3 needed, 2 found"));
    EXPECT_TRUE(member(few.json(), "preconsolidation", "becker")[QLatin1String("value")].isNull());
    EXPECT_TRUE(member(few.json(), "preconsolidation")[QLatin1String("preloading_stresses")].toArray().isEmpty());

    // No stiffness law: no anchor, so no void ratios, and no law moduli; the work method needs neither.
    const BatchRun zero = batch(evaluate("ZERO"));
    ASSERT_EQ(zero.status, kSuccess) << zero.err;
    const QJsonObject json = zero.json();
    EXPECT_TRUE(json[QLatin1String("initial_void_ratio")].isNull());
    EXPECT_TRUE(json[QLatin1String("void_ratio_reason")].toString().startsWith(QLatin1String("no void ratios")));
    EXPECT_TRUE(member(json, "preconsolidation", "casagrande")[QLatin1String("value")].isNull());
    EXPECT_TRUE(member(json, "preconsolidation", "becker")[QLatin1String("value")].isDouble());
    const QJsonObject step = json[QLatin1String("moduli")].toArray()[0].toObject();
    EXPECT_TRUE(step[QLatin1String("measured")].isDouble());
    EXPECT_TRUE(step[QLatin1String("law")].isNull());
    EXPECT_FALSE(step[QLatin1String("law_reason")].toString().isEmpty());
}

TEST_F(BatchEvaluate, ShearPartHoldsTheCoulombLinesAndTheFittedFrictionLaws) {
    const BatchRun run = batch(evaluate("K1"));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const QJsonObject shear = member(run.json(), "shear");
    const QJsonArray points = shear[QLatin1String("points")].toArray();
    ASSERT_EQ(points.size(), 17);
    const QJsonObject second = points[1].toObject();
    EXPECT_EQ(second[QLatin1String("row")].toInt(), 1);
    EXPECT_EQ(second[QLatin1String("kind")].toString(), QLatin1String("residual"));
    EXPECT_NEAR(second[QLatin1String("sigma")].toDouble(), 0.02, 1e-7);
    EXPECT_TRUE(points[16].toObject()[QLatin1String("tau")].isNull());

    // The Coulomb lines: every peak row but the one without τ, the residual rows; errors beside them.
    const QJsonObject peak = member(shear, "coulomb", "peak");
    EXPECT_TRUE(peak[QLatin1String("reason")].isNull());
    EXPECT_EQ(peak[QLatin1String("rows")].toArray().size(), 8);
    EXPECT_FALSE(peak[QLatin1String("rows")].toArray().contains(16));
    const std::vector<ShearPoint> all = fixtureShear();
    const ShearEvaluation coulomb = evaluateShear(all);
    EXPECT_NEAR(peak[QLatin1String("phi")].toDouble(), *coulomb.peak.phi, 1e-4);
    EXPECT_NEAR(peak[QLatin1String("c")].toDouble(), *coulomb.peak.c, 1e-3);
    EXPECT_GT(peak[QLatin1String("phi_error")].toDouble(), 0.0);
    EXPECT_TRUE(member(shear, "coulomb", "residual")[QLatin1String("c_error")].isDouble());

    // The friction laws give the known values back.
    const MohrInput want = test::knownFrictionLaws();
    const QJsonObject law = member(shear, "friction_law", "peak");
    EXPECT_TRUE(law[QLatin1String("reason")].isNull()) << law[QLatin1String("reason")].toString().toStdString();
    EXPECT_FALSE(law[QLatin1String("b_held")].toBool());
    EXPECT_NEAR(law[QLatin1String("A")].toDouble(), want.A, 1e-3);
    EXPECT_NEAR(law[QLatin1String("B")].toDouble(), want.B, 1e-3);
    EXPECT_NEAR(law[QLatin1String("C")].toDouble(), want.C, 1e-3);
    EXPECT_TRUE(law[QLatin1String("C_error")].isDouble());
    EXPECT_EQ(law[QLatin1String("left_out")].toArray(), QJsonArray{16});
    const QJsonObject residual = member(shear, "friction_law", "residual");
    EXPECT_NEAR(residual[QLatin1String("AR")].toDouble(), want.AR, 1e-3);
    EXPECT_NEAR(residual[QLatin1String("CR")].toDouble(), want.CR, 1e-3);
    EXPECT_FALSE(residual.contains(QLatin1String("B")));
}

// Shear parts a record does not allow are null with the reason, and the command succeeds.
TEST_F(BatchEvaluate, RefusedShearFitsAreNullWithTheirReason) {
    const BatchRun few = batch(evaluate("NOE3"));
    ASSERT_EQ(few.status, kSuccess) << few.err;
    const QJsonObject shear = member(few.json(), "shear");
    const QJsonObject peak = member(shear, "coulomb", "peak");
    EXPECT_TRUE(peak[QLatin1String("phi")].isNull());
    EXPECT_TRUE(peak[QLatin1String("phi_error")].isNull());
    EXPECT_EQ(peak[QLatin1String("reason")].toString(), QLatin1String("fewer than 3 points (2)"));
    EXPECT_EQ(member(shear, "coulomb", "residual")[QLatin1String("reason")].toString(), QLatin1String("no points"));
    const QJsonObject law = member(shear, "friction_law", "peak");
    EXPECT_TRUE(law[QLatin1String("A")].isNull());
    EXPECT_TRUE(law[QLatin1String("B")].isNull());
    EXPECT_EQ(law[QLatin1String("reason")].toString(),
              QLatin1String("The peak strength needs at least 3 shear tests (found: 2)."));

    // Without a stiffness law there are no void ratios: the peak law is refused, the residual law fitted.
    const BatchRun zero = batch(evaluate("ZERO"));
    ASSERT_EQ(zero.status, kSuccess) << zero.err;
    const QJsonObject zeroShear = member(zero.json(), "shear");
    EXPECT_TRUE(member(zeroShear, "coulomb", "peak")[QLatin1String("phi")].isDouble());
    const QJsonObject noVoid = member(zeroShear, "friction_law", "peak");
    EXPECT_TRUE(noVoid[QLatin1String("A")].isNull());
    EXPECT_TRUE(noVoid[QLatin1String("reason")].toString().startsWith(QLatin1String("Without void ratios")));
    EXPECT_NEAR(member(zeroShear, "friction_law", "residual")[QLatin1String("AR")].toDouble(),
                test::knownFrictionLaws().AR, 1e-3);
}

// A record with shear tests and no measured points is evaluated: the oedometer part says why it has nothing.
TEST_F(BatchEvaluate, ShearTestsAloneAreEvaluated) {
    {
        Connection db;
        db.open(fixture.path());
        insertShear(db, 2, fixtureShear());
        db.close();
    }
    const BatchRun run = batch(evaluate("STOP"));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const QJsonObject json = run.json();
    EXPECT_TRUE(json[QLatin1String("points")].toArray().isEmpty());
    EXPECT_TRUE(json[QLatin1String("moduli")].toArray().isEmpty());
    for (const char* method : {"casagrande", "pacheco_silva", "becker"}) {
        SCOPED_TRACE(method);
        const QJsonObject m = member(json, "preconsolidation", method);
        EXPECT_TRUE(m[QLatin1String("value")].isNull());
        EXPECT_FALSE(m[QLatin1String("reason")].toString().isEmpty());
    }
    EXPECT_TRUE(member(json, "compression_index")[QLatin1String("value")].isNull());
    EXPECT_NEAR(member(json, "shear", "coulomb")[QLatin1String("peak")].toObject()[QLatin1String("phi")].toDouble(),
                *evaluateShear(fixtureShear()).peak.phi, 1e-4);
}

TEST_F(BatchEvaluate, RefusesWithItsExitStatusAndWritesNoFile) {
    const Refused cases[] = {
        {"record without points or shear tests", {}, "STOP", false, kUnknownRecord,
         "talur-batch: record with ID 2 has no measured points (table V1) and no shear tests (table V2)"},
        {"no such record", {}, "NIX", false, kUnknownRecord, "talur-batch: no record 'NIX'"},
        {"text in a number column", {}, "O'B", false, kComputationFailed, "talur-batch: "},
        {"virgin line of one point", {QStringLiteral("--virgin-points"), QStringLiteral("1")}, "K1", false,
         kBadArguments, "talur-batch: --virgin-points needs a whole number of at least 2, not '1'"},
        {"unknown option", {QStringLiteral("--format"), QStringLiteral("csv")}, "K1", false, kBadArguments,
         "talur-batch: unknown option --format"},
        // Last: the tables go for good.
        {"project without the tables", {}, "K1", true, kUnknownRecord,
         "talur-batch: record with ID 1 has no measured points"},
    };
    expectRefused(fixture.path(), {QStringLiteral("V1"), QStringLiteral("V2")}, fixture.file(QStringLiteral("refused.json")),
                  [this](const char* record) { return evaluate(record); }, cases);
}

} // namespace
} // namespace talur::batch
