/*
 * Builds the project database for the curve tests: takes the project section of the schema file,
 * creates the database in a temporary folder and fills records that share one typical parameter
 * row apart from deliberate defects. copyWithout copies the finished file, so the constructor must
 * have run first.
 */
#include "ProjectFixture.h"

#include <QFile>
#include <stdexcept>

namespace talur::test {

namespace {

// The parameters of the typical record of the curve tests, in the column order of E2.
const char* const kParameters =
    "[A1],[C1S],[C1],[A2],[C2S],[C2],[SIBK],[SI0],[E0],[SIA],[SIMAX],[N],[A],[B],[C],[AR],[CR],[SIBS],[EBS],"
    "[SI1],[SI2]";

// Only ID and A1 vary; every other column takes the typical values.
QString parameterRow(int id, const QString& a1 = QStringLiteral("5")) {
    return QStringLiteral("INSERT INTO [E2] ([ID],%1) VALUES (%2,%3,0.8,0.6,50,0.5,0.4,0.1,0.1,0.8,0.01,1,99,"
                          "30,-10,-2,20,-1,0.1,0.7,0.1,0.4);")
        .arg(QLatin1String(kParameters))
        .arg(id)
        .arg(a1);
}

} // namespace

QString projectSchemaSql() {
    QFile file(QStringLiteral(TALUR_SCHEMA_SQL));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema file missing");
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QLatin1String("-- @project"));
    // Searching from start + 4 skips the section's own marker; with no later marker the section
    // runs to the end of the text.
    const qsizetype end = text.indexOf(QLatin1String("-- @"), start + 4);
    return text.mid(start, end < 0 ? -1 : end - start);
}

ProjectFixture::ProjectFixture() : m_path(m_folder.file(QStringLiteral("TALUR.db"))) {
    Connection db;
    db.create(m_path);
    db.execute(projectSchemaSql());
    db.execute(QStringLiteral(
        "INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (1,'K1','typisch',1),(2,'STOP',NULL,0),"
        "(3,'NOE3',NULL,0),(4,'ZERO',NULL,0),(5,'NOE2',NULL,0),(6,'O''B',NULL,0),(7,'NULLI',NULL,0),"
        "(8,'TEXTI',NULL,0),(9,'BIGI',NULL,0);"));
    // Record 5 gets no parameter row, and record 4 is added next with A1 = 0.
    for (int id : {1, 2, 3, 6, 7, 8, 9})
        db.execute(parameterRow(id));
    db.execute(parameterRow(4, QStringLiteral("0")));
    db.execute(QStringLiteral("UPDATE [E2] SET [SIA]='abc' WHERE [ID]=6;"));
    // Record 1's rows are out of I1 order; records 7, 8 and 9 carry a NULL, a text and an
    // oversized I1.
    db.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (1,3,0.9),(1,1,0.3),(1,2,0.6),"
                              "(2,1,0.5),(2,2,2),(2,3,0.7),(4,1,0.5),"
                              "(7,NULL,0.3),(8,'x',0.3),(9,99999,0.3);"));
    db.close();
}

QString ProjectFixture::copyWithout(const QString& table, const QString& column, const QString& name) const {
    const QString copy = file(name);
    // QFile::copy does not overwrite, so each name works once per fixture.
    if (!QFile::copy(m_path, copy))
        throw std::runtime_error("cannot copy the fixture database");
    Connection db;
    db.open(copy);
    db.execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2];").arg(table, column));
    db.close();
    return copy;
}

} // namespace talur::test
