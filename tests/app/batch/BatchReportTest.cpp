// talur-batch report run as a program: one printed page per record in one PDF, in identifier order; the
// selection of the records and what becomes of a record that cannot be drawn.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace talur::batch {
namespace {

// The fixture's records and two more drawn as K1 is: "p2" and "P10", so that the order of the pages tells
// a plain character order (P10, p2) from the identifier order (p2 before P10).
class ReportProject {
public:
    // Adds two records, "P10" (ID 20) and "p2" (ID 21), both inactive, and gives each a copy of
    // the E2 and E3 rows of ID 1. Those rows are first appended as a second copy under ID 1, then
    // appended again under ID 21 through the temp tables.
    ReportProject() {
        Connection db;
        db.open(m_project.path());
        db.execute(QStringLiteral(
            "INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (20,'P10','zehn',0),(21,'p2','zwei',0);"
            "CREATE TEMP TABLE [T2] AS SELECT * FROM [E2] WHERE [ID]=1;"
            "CREATE TEMP TABLE [T3] AS SELECT * FROM [E3] WHERE [ID]=1;"
            "INSERT INTO [E2] SELECT * FROM [T2]; INSERT INTO [E3] SELECT * FROM [T3];"
            "UPDATE [T2] SET [ID]=21; UPDATE [T3] SET [ID]=21;"
            "INSERT INTO [E2] SELECT * FROM [T2]; INSERT INTO [E3] SELECT * FROM [T3];"));
        // The copies appended above hold the highest rowids among the rows with ID 1. So the
        // newest E2 row and the newest three E3 rows of ID 1 are moved to ID 20, and P10 gets the
        // same data as K1.
        db.execute(QStringLiteral("UPDATE [E2] SET [ID]=20 WHERE rowid=(SELECT MAX(rowid) FROM [E2] WHERE [ID]=1);"
                                  "UPDATE [E3] SET [ID]=20 WHERE rowid IN (SELECT rowid FROM [E3] WHERE [ID]=1 "
                                  "ORDER BY rowid DESC LIMIT 3);"));
        db.close();
        // A second project file, a copy taken after the additions above with AKT cleared on every
        // record, for the case where --active finds nothing.
        m_noneActive = m_project.file(QStringLiteral("inactive.db"));
        QFile::copy(m_project.path(), m_noneActive);
        db.open(m_noneActive);
        db.execute(QStringLiteral("UPDATE [E1] SET [AKT]=0;"));
        db.close();
    }
    QString path() const { return m_project.path(); }
    QString noneActive() const { return m_noneActive; }
    QString file(const QString& name) const { return m_project.file(name); }

private:
    // Owns the temporary project; path() and file() both point into its folder, so every output
    // file lies beside the database.
    test::ProjectFixture m_project;
    QString m_noneActive;
};

// Builds "report --db <db> <selection> --out <out>" and runs the program with the German locale.
// This is why the expected messages and page labels below are German.
ProcessRun report(const QString& db, const QStringList& selection, const QString& out) {
    return runProgram(QStringList{QStringLiteral("report"), QStringLiteral("--db"), db} + selection +
                          QStringList{QStringLiteral("--out"), out},
                      localeEnvironment(QStringLiteral("de")));
}

// An empty path records a test failure naming poppler-utils, but it is still returned, so the
// caller goes on.
QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " (poppler-utils) is needed to read the PDF back";
    return path;
}

// Waits up to 30 seconds and fails the test on a time-out or a nonzero exit code. Standard output
// is returned as UTF-8 text.
QString runTool(const char* name, const QStringList& arguments) {
    QProcess process;
    process.start(tool(name), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << name;
    EXPECT_EQ(process.exitCode(), 0) << name << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size line of every page ("842 x 595 pts (A4)") and its rotation.
QStringList pageSizes(const QString& pdf) {
    // With "-f 1 -l 999", pdfinfo prints a "size:" and a "rot:" line for each of the first 999
    // pages, not just a summary for page 1.
    const QString info =
        runTool("pdfinfo", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("999"), pdf});
    QStringList sizes;
    // Captures what follows "size:", for example "841.89 x 595.28 pts (A4)", trimmed of its
    // padding.
    static const QRegularExpression line(QStringLiteral("^Page +\\d+ size: +(.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(info); it.hasNext();)
        sizes << it.next().captured(1).trimmed();
    // The first digit must be 1 to 9, so "rot: 0" does not match and only a page with a real
    // rotation such as 90 is reported.
    static const QRegularExpression rotated(QStringLiteral("^Page +\\d+ rot: +([1-9]\\d*)"),
                                            QRegularExpression::MultilineOption);
    EXPECT_FALSE(rotated.match(info).hasMatch()) << "a page is rotated:\n" << info.toStdString();
    return sizes;
}

// The text of each page.
QStringList pageTexts(const QString& pdf) {
    // pdftotext ends every page with a form feed. Three pages split into four parts, and the last
    // one is empty.
    QStringList pages = runTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Counts whole-word matches only: the lookarounds reject a neighbouring word character or hyphen,
// so "K1" is not found in "K10" or "X-K1". The match is case-sensitive, so "p2" is not found in
// "P2". escape() keeps the apostrophe in "O'B" literal.
int occurrences(const QString& text, const QString& ken) {
    const QRegularExpression word(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(ken) +
                                  QStringLiteral("(?![\\w-])"));
    int count = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// Each page holds its own identifier once and no other of the report's.
void expectPages(const QString& pdf, const QStringList& identifiers) {
    const QStringList sizes = pageSizes(pdf);
    // The page count must equal the number of identifiers; a repeated identifier stands for a
    // record that fills two pages.
    ASSERT_EQ(sizes.size(), identifiers.size()) << sizes.join(u'\n').toStdString();
    // Width first and larger than height means A4 landscape. Either rounding of the A4 size is
    // accepted.
    for (const QString& size : sizes)
        EXPECT_TRUE(size.startsWith(QLatin1String("841.89 x 595.28")) || size.startsWith(QLatin1String("842 x 595")))
            << "not A4 landscape: " << size.toStdString();
    const QStringList texts = pageTexts(pdf);
    ASSERT_EQ(texts.size(), identifiers.size());
    // Page i must name identifiers[i] exactly once and every other identifier not at all. With
    // {"K1","p2","p2"}, both p2 pages need one "p2" and no "K1".
    for (qsizetype page = 0; page < texts.size(); ++page)
        for (const QString& ken : identifiers)
            EXPECT_EQ(occurrences(texts[page], ken), ken == identifiers[page] ? 1 : 0)
                << "page " << page + 1 << ", identifier " << ken.toStdString();
}

TEST(BatchReport, ListedRecordsGiveOnePagePerRecordInIdentifierOrder) {
    ReportProject project;
    const QString out = project.file(QStringLiteral("bericht.pdf"));
    // The hash taken before the run shows afterwards that the report only read the database.
    const QByteArray dbBefore = fileHash(project.path());
    // Given out of order and one twice: each record is printed once, in identifier order.
    const ProcessRun run =
        report(project.path(), {QStringLiteral("--records"), QStringLiteral("P10,K1,p2,K1")}, out);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    expectPages(out, {QStringLiteral("K1"), QStringLiteral("p2"), QStringLiteral("P10")});
    EXPECT_EQ(fileHash(project.path()), dbBefore) << "the database given was changed";
}

TEST(BatchReport, ActiveRecordsOnly) {
    ReportProject project;
    const QString out = project.file(QStringLiteral("aktiv.pdf"));
    // The two records added by ReportProject are inactive, so only K1 may be printed.
    const ProcessRun run = report(project.path(), {QStringLiteral("--active")}, out);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    expectPages(out, {QStringLiteral("K1")});
}

// A record that cannot be drawn is named and left out; the others are written, and the exit status says
// that the report is not whole.
TEST(BatchReport, RecordsThatFailAreNamedAndLeftOut) {
    ReportProject project;
    const QString out = project.file(QStringLiteral("teils.pdf"));
    const ProcessRun run =
        report(project.path(), {QStringLiteral("--records"), QStringLiteral("p2,NOE2,K1,O'B,ZERO,NULLI")}, out);
    // Status 4 means some records were printed and others failed; contrast status 3 in the cases
    // further below, where nothing is printed.
    EXPECT_EQ(run.status, 4) << run.err.toStdString();
    // Empty lines are skipped, so a trailing newline does not become the last line checked below.
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    // Read failures, a value that does not convert and pictures that fail on the page.
    for (const char* expected :
         {"talur-batch: record NOE2: record with ID 5 has no parameters (table E2)",
          "talur-batch: record O'B: a stored value cannot be read: table E2, column SIA, record O'B (ID 6)",
          "talur-batch: record ZERO: Bild 11: VB-Fehler: 11 Division durch Null",
          "talur-batch: record NULLI: Index: VB-Error: 94 Unzulässige Verwendung von Null"}) {
        // Each expected message is only the start of a line, so any text after it does not matter.
        const QString prefix = QString::fromUtf8(expected);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&prefix](const QString& line) { return line.startsWith(prefix); }))
            << expected << "\n" << run.err.toStdString();
    }
    // value() returns an empty string for index -1, so empty stderr fails this comparison instead
    // of reading out of range.
    EXPECT_EQ(lines.value(lines.size() - 1).toStdString(),
              QStringLiteral("talur-batch: 4 of 6 records failed (see above); %1 written with 2 pages")
                  .arg(out)
                  .toStdString());
    expectPages(out, {QStringLiteral("K1"), QStringLiteral("p2")});
}

// A record with test data prints its test evaluation as a second page right after its first; the others
// keep their one page.
TEST(BatchReport, ARecordWithTestDataGetsTwoPages) {
    ReportProject project;
    {
        Connection db;
        db.open(project.path());
        // Three test rows for ID 21 give "p2" its second page. IF NOT EXISTS lets this work
        // whether or not the fixture already has V2.
        db.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS [V2] ([ID] INTEGER NOT NULL, [NR] SMALLINT, [SIG] REAL, [TAU] REAL, "
            "[ART] SMALLINT);"
            "INSERT INTO [V2] VALUES (21, 0, 0.1, 0.07, 0), (21, 1, 0.2, 0.12, 0), (21, 2, 0.4, 0.21, 0);"));
        db.close();
    }
    const QString out = project.file(QStringLiteral("versuche.pdf"));
    const ProcessRun run =
        report(project.path(), {QStringLiteral("--records"), QStringLiteral("P10,K1,p2")}, out);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    expectPages(out, {QStringLiteral("K1"), QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P10")});
    const QStringList texts = pageTexts(out);
    ASSERT_EQ(texts.size(), 4);
    // The page count runs within each record, not across the whole PDF: p2 is 1/2 and 2/2, while
    // the records on either side are each 1/1.
    const char* const numbers[] = {"Seite 1/1", "Seite 1/2", "Seite 2/2", "Seite 1/1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(texts[i].contains(QLatin1String(numbers[i]))) << "page " << i + 1;
    // The second p2 page is the test evaluation, not a second copy of the curve page.
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Scherversuche")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Steifemoduln je Laststufe")));
    EXPECT_FALSE(texts[2].contains(QStringLiteral("Kompressionskurven")));
}

// Nothing is written when the selection names no record to print; what stood at the target stays.
TEST(BatchReport, SelectionsWithoutAPageWriteNothing) {
    ReportProject project;
    const struct {
        const char* name;
        QString db;
        QStringList selection;
        int status;
        QString firstLine;
    } cases[] = {
        {"unknown identifier among known ones", project.path(),
         {QStringLiteral("--records"), QStringLiteral("K1,NOPE,p2")}, 3,
         QStringLiteral("talur-batch: no record 'NOPE' in ") + project.path()},
        {"--active with none active", project.noneActive(), {QStringLiteral("--active")}, 3,
         QStringLiteral("talur-batch: no active records in ") + project.noneActive()},
        {"every listed record fails", project.path(), {QStringLiteral("--records"), QStringLiteral("NOE2,O'B")},
         3, QStringLiteral("talur-batch: record NOE2: record with ID 5 has no parameters")},
        {"two selections", project.path(), {QStringLiteral("--active"), QStringLiteral("--all")}, 1,
         QStringLiteral("talur-batch: give only one of --records, --active and --all")},
        {"an empty name in the list", project.path(), {QStringLiteral("--records"), QStringLiteral("K1,,p2")}, 1,
         QStringLiteral("talur-batch: --records needs identifiers separated by commas")},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each case gets its own target, alt0.pdf, alt1.pdf and so on, filled with earlier
        // content. A file left by one case cannot then hide a write by another.
        const QString out = project.file(QStringLiteral("alt%1.pdf").arg(index++));
        {
            QFile old(out);
            old.open(QIODevice::WriteOnly);
            old.write("the report of an earlier run\n");
        }
        const QByteArray before = fileHash(out);
        const ProcessRun run = report(c.db, c.selection, out);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.firstErrorLine().startsWith(c.firstLine))
            << c.name << "\n  expected: " << c.firstLine.toStdString()
            << "\n  got:      " << run.firstErrorLine().toStdString();
        // The target's hash must be unchanged: a refused or empty report neither truncates nor
        // replaces what was already there.
        EXPECT_EQ(fileHash(out), before) << c.name << ": the old file was changed";
    }
    // Not even the old file's place is taken by a report of nothing.
    const QString fresh = project.file(QStringLiteral("neu.pdf"));
    // With no file at the target beforehand, the run must not create one either.
    EXPECT_EQ(report(project.path(), {QStringLiteral("--records"), QStringLiteral("NOPE")}, fresh).status, 3);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

} // namespace
} // namespace talur::batch
