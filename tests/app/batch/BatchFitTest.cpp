// talur-batch fit: the fitted parameters as JSON that reads back, the exit statuses of a record without
// points, of a project without their table and of a refused fit, in process and as a program under a
// German and an English locale.
#include "curves/fit/FitTestData.h"
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "app/batch/BatchProject.h"
#include "records/Messpunkte.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace talur::batch {
namespace {

// Record 1 "K1" of the fixture has the law a1 5, c'1 0.8, c1 0.6, a2 50, c'2 0.5, c2 0.4 with σ_b 0.1 and
// σ_A 0.01; its points are generated from the known law, record 3 "NOE3" gets two.
class BatchFit : public ::testing::Test {
protected:
    void SetUp() override {
        Connection db;
        db.open(fixture.path());
        messpunkteTabelleAnlegen(db); // the fixture is made from the schema, which has the table already
        // Stored in reverse: the rows count by NR, not by storage order.
        const auto points = test::generatedPoints(test::knownParameters(), 20, 16);
        for (int nr = static_cast<int>(points.size()) - 1; nr >= 0; --nr) {
            const MeasuredPoint& p = points[static_cast<std::size_t>(nr)];
            db.execute(QStringLiteral("INSERT INTO [V1] VALUES (1,%1,%2,%3,%4);")
                           .arg(nr)
                           .arg(double(p.sig), 0, 'g', 9)
                           .arg(double(p.eps), 0, 'g', 9)
                           .arg(p.ast));
        }
        db.execute(QStringLiteral("INSERT INTO [V1] VALUES (3,0,0.1,1.0,0),(3,1,0.2,2.0,0);"));
        db.close();
    }
    QStringList fit(const char* record) const {
        return {QStringLiteral("fit"), QStringLiteral("--db"), fixture.path(), QStringLiteral("--record"),
                QString::fromUtf8(record)};
    }
    test::ProjectFixture fixture;
};

// The new values are the known law, the old ones the record's.
void expectFitted(const QJsonObject& json) {
    const CompressionInput truth = test::knownParameters();
    const struct {
        const char* branch;
        const char* name;
        double old;
        double fitted;
    } expected[] = {{"first_loading", "A1", 5, truth.A1},      {"first_loading", "C1S", 0.8, truth.C1S},
                    {"first_loading", "C1", 0.6, truth.C1},    {"unloading", "A2", 50, truth.A2},
                    {"unloading", "C2S", 0.5, truth.C2S},      {"unloading", "C2", 0.4, truth.C2}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const QJsonObject value = json[QLatin1String(e.branch)][QLatin1String(e.name)].toObject();
        EXPECT_NEAR(value[QLatin1String("old")].toDouble(), e.old, 1e-6);
        EXPECT_NEAR(value[QLatin1String("new")].toDouble(), e.fitted, 1e-4 * e.fitted);
        EXPECT_TRUE(value[QLatin1String("fitted")].toBool());
        EXPECT_TRUE(value[QLatin1String("standard_error")].isDouble());
    }
    EXPECT_EQ(json[QLatin1String("record")].toString(), QLatin1String("K1"));
    EXPECT_EQ(json[QLatin1String("first_loading")][QLatin1String("points")].toInt(), 20);
    EXPECT_EQ(json[QLatin1String("unloading")][QLatin1String("points")].toInt(), 16);
    EXPECT_EQ(json[QLatin1String("unloading")][QLatin1String("left_out")].toInt(), 0);
    EXPECT_LT(json[QLatin1String("first_loading")][QLatin1String("rms_percent")].toDouble(), 1e-3);
}

TEST_F(BatchFit, WritesTheFittedLawAndLeavesTheDatabaseAlone) {
    const QByteArray before = fileHash(fixture.path());
    const BatchRun run = batch(fit("K1"));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    EXPECT_TRUE(run.err.empty());
    expectFitted(run.json());
    EXPECT_EQ(fileHash(fixture.path()), before);

    const QString out = fixture.file(QStringLiteral("fit.json"));
    const BatchRun toFile = batch(fit("K1") << QStringLiteral("--out") << out);
    ASSERT_EQ(toFile.status, kSuccess) << toFile.err;
    EXPECT_TRUE(toFile.out.empty());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BatchRun read;
    read.out = file.readAll().toStdString();
    expectFitted(read.json());
}

TEST_F(BatchFit, RefusesWithItsExitStatusAndWritesNoFile) {
    const Refused cases[] = {
        {"record without points", {}, "STOP", false, kUnknownRecord, "talur-batch: record with ID 2 has no measured points"},
        {"too few points", {}, "NOE3", false, kComputationFailed,
         "talur-batch: The first loading needs at least 3 measured points (found: 2)."},
        {"no such record", {}, "NIX", false, kUnknownRecord, "talur-batch: no record 'NIX'"},
        {"unknown option", {QStringLiteral("--format"), QStringLiteral("csv")}, "K1", false, kBadArguments,
         "talur-batch: unknown option --format"},
        // Last: the table goes for good.
        {"project without the table", {}, "K1", true, kUnknownRecord, "talur-batch: record with ID 1 has no measured points"},
    };
    expectRefused(fixture.path(), {QStringLiteral("V1")}, fixture.file(QStringLiteral("refused.json")),
                  [this](const char* record) { return fit(record); }, cases);
}

// The program itself: numbers with a point and the same values whatever the locale.
TEST_F(BatchFit, TheProgramWritesTheSameJsonUnderGermanAndEnglish) {
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const ProcessRun run = runProgram(fit("K1"), localeEnvironment(QString::fromLatin1(language)));
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.status, kSuccess) << run.err.toStdString();
        BatchRun parsed;
        parsed.out = run.out.toStdString();
        expectFitted(parsed.json());
    }
}

} // namespace
} // namespace talur::batch
