// A project made before the measured points or the shear tests: the batch opens and evaluates it, and still refuses one that
// lacks a table it cannot do without.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "app/batch/BatchArgs.h"
#include "app/batch/BatchProject.h"

#include <gtest/gtest.h>
#include <sstream>

namespace talur::batch {
namespace {

QString ohne(const test::ProjectFixture& project, const QString& table, const QString& name) {
    const QString path = project.file(name);
    QFile::copy(project.path(), path);
    Connection c;
    c.open(path);
    c.execute(QStringLiteral("DROP TABLE IF EXISTS [%1]").arg(table));
    return path;
}

TEST(BatchOptionalTable, AProjectWithoutMeasuredPointsOpensAndEvaluates) {
    test::ProjectFixture project;
    struct Fall {
        const char* table;
        int status;
    };
    for (const Fall& f : {Fall{"V1", kSuccess}, Fall{"V2", kSuccess}, Fall{"E3", kFileProblem}}) {
        SCOPED_TRACE(f.table);
        const QString db =
            ohne(project, QString::fromLatin1(f.table), QStringLiteral("ohne_%1.db").arg(f.table));
        BatchProject opened;
        std::ostringstream err;
        RecordArgs args;
        args.db = db;
        args.record = QStringLiteral("K1");
        EXPECT_EQ(opened.open(args, pointTables(), err), f.status) << err.str();
    }
    for (const char* table : {"V1", "V2"}) {
        const QString alt = project.file(QStringLiteral("ohne_%1.db").arg(QLatin1String(table)));
        const QByteArray vorher = fileHash(alt);
        for (const char* befehl : {"curves", "page"}) {
            SCOPED_TRACE(std::string(table) + " " + befehl);
            const QString out = project.file(QStringLiteral("out_%1").arg(QLatin1String(befehl)));
            const BatchRun run =
                batch({QLatin1String(befehl), QStringLiteral("--db"), alt, QStringLiteral("--record"),
                       QStringLiteral("K1"), QStringLiteral("--out"),
                       out + (QLatin1String(befehl) == QLatin1String("page") ? ".png" : ".json")});
            EXPECT_EQ(run.status, 0) << run.err;
        }
        // Evaluating does not give the project the table: its file stays as it was.
        EXPECT_EQ(fileHash(alt), vorher);
    }
}

} // namespace
} // namespace talur::batch
