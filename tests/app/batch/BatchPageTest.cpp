// talur-batch page: the printed page of a record as a file, its exit statuses and one-line errors.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "platform/core/Database.h"
#include "app/batch/BatchArgs.h"
#include "app/batch/BatchProject.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace talur::batch {
namespace {

// Builds a page command line: "page --db DB" followed by the given options, so page("a.db",
// {"--id", "1"}) gives page --db a.db --id 1. The tests add --record or --id, --out and --page
// themselves.
QStringList page(const QString& db, const QStringList& more) {
    return QStringList{QStringLiteral("page"), QStringLiteral("--db"), db} + more;
}

// A file that cannot be opened reads as an empty array, so a missing output fails the format
// checks below instead of stopping the test: startsWith("%PDF-") is false and pdfPages gives 0.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF: "/Type /Page" but not "/Type /Pages".
int pdfPages(const QByteArray& pdf) {
    // The negative lookahead (?!s) leaves out the "/Type /Pages" tree node, and \s* accepts the
    // name with or without a space. The static expression is compiled once for all calls.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // fromLatin1 turns each byte into one character, so binary streams in the PDF cannot break the
    // decoding of the text around them. count returns matches that do not overlap.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Width and height of the first page in points.
QSizeF pdfMediaBox(const QByteArray& pdf) {
    // Only a box that starts at 0 0 matches, and the first one in the file is taken as the first
    // page's. Without a match the result is QSizeF(), an invalid size of -1 by -1, so both
    // EXPECT_NEAR checks fail.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

TEST(BatchPage, PdfOfARecordIsOneA4LandscapePage) {
    test::ProjectFixture project;
    // The hash taken before the run is compared at the end to show the database given was not
    // touched.
    const QByteArray before = fileHash(project.path());
    const QString out = project.file(QStringLiteral("k1.pdf"));
    const BatchRun run = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("K1"),
                                                     QStringLiteral("--out"), out}));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(run.out.empty());
    const QByteArray pdf = contents(out);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPages(pdf), 1);
    const QSizeF points = pdfMediaBox(pdf);
    // A4 landscape in points is 297 / 25.4 × 72 ≈ 841.9 by 210 / 25.4 × 72 ≈ 595.3. A tolerance of
    // 1 absorbs the rounding.
    EXPECT_NEAR(points.width(), 842, 1); // 297 mm
    EXPECT_NEAR(points.height(), 595, 1); // 210 mm
    EXPECT_EQ(fileHash(project.path()), before); // the file given is never written

    // Where poppler is installed, the page's headings are read back from the file as well.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the test ends here and keeps only the structural checks above.
    if (pdftotext.isEmpty())
        return;
    QProcess text;
    // "-" as the output name makes pdftotext write the text to standard output, which is read
    // below. A run that takes longer than 30 seconds fails the test.
    text.start(pdftotext, {out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    // "Datensatz K1" ties the page to the record asked for. The other four names are the section
    // headings of the first page.
    for (const char* heading : {"Kompressionskurven", "Mohrsche Bruchkurven", "Ohdesche Parameter",
                                "Coulombsche Scherparameter", "Datensatz K1"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(heading))) << heading;
}

// Peak shear points (σ′, τ) for record K1: it then has test data and a second page.
void addPeakPoints(const QString& db, std::initializer_list<std::pair<double, double>> points) {
    Connection cnn;
    cnn.open(db);
    // IF NOT EXISTS keeps rows that are already in V2, so each call appends to them. ART is
    // written as 0 for every point.
    cnn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [V2] ([ID] INTEGER NOT NULL, [NR] SMALLINT, "
                               "[SIG] REAL, [TAU] REAL, [ART] SMALLINT);"));
    int nr = 0;
    // NR counts 0, 1, 2 within one call. INSERT … SELECT takes the ID from the E1 row whose KEN is
    // 'K1', so no row is inserted if that record is missing. QString::arg formats doubles without
    // the locale, so 0.1 enters the SQL as 0.1.
    for (const auto& [sig, tau] : points)
        cnn.execute(QStringLiteral("INSERT INTO [V2] SELECT [ID], %1, %2, %3, 0 FROM [E1] WHERE [KEN]='K1';")
                        .arg(nr++)
                        .arg(sig)
                        .arg(tau));
    // Closed before the batch run opens the same file.
    cnn.close();
}

// --page 2 draws the test evaluation of a record with test data; a record without has no second page.
TEST(BatchPage, TheSecondPageOfARecordWithTestData) {
    test::ProjectFixture project;
    // One peak point is enough to give K1 its second page.
    addPeakPoints(project.path(), {{0.1, 0.07}});
    const QString out = project.file(QStringLiteral("k1-2.svg"));
    const BatchRun run = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("K1"),
                                                     QStringLiteral("--page"), QStringLiteral("2"),
                                                     QStringLiteral("--out"), out}));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const QByteArray svg = contents(out);
    // "Seite 2/2" shows the record now has exactly two pages.
    EXPECT_TRUE(svg.contains("Seite 2/2"));
    EXPECT_TRUE(svg.contains("Scherversuche"));

    // Points were added only for K1, so NOE3 has no test data. Asking for its second page is an
    // argument error, and no file is created.
    const QString none = project.file(QStringLiteral("noe3-2.pdf"));
    const BatchRun refused = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("NOE3"),
                                                         QStringLiteral("--page"), QStringLiteral("2"),
                                                         QStringLiteral("--out"), none}));
    EXPECT_EQ(refused.status, kBadArguments) << refused.err;
    EXPECT_NE(refused.err.find("hat keine Seite 2"), std::string::npos) << refused.err;
    EXPECT_FALSE(QFile::exists(none));
}

TEST(BatchPage, PngAndSvgSheetsAreLandscapeA4) {
    test::ProjectFixture project;
    // By key as well as by identifier; the record without preloading stresses draws as any other.
    const QString png = project.file(QStringLiteral("noe3.png"));
    // Selects the record by --id instead of --record. The PNG is checked only for its proportions
    // and for having content.
    BatchRun run = batch(page(project.path(), {QStringLiteral("--id"), QStringLiteral("3"), QStringLiteral("--out"), png}));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // 297 / 210 ≈ 1.414, and a tolerance of 0.01 accepts pixel rounding. A portrait sheet, at
    // about 0.707, would fail.
    EXPECT_NEAR(double(image.width()) / image.height(), 297.0 / 210.0, 0.01);
    // Something is drawn: not every pixel has the colour of the corner.
    const QImage small = image.scaled(image.width() / 8, image.height() / 8);
    bool drawn = false;
    for (int y = 0; y < small.height() && !drawn; ++y)
        for (int x = 0; x < small.width() && !drawn; ++x)
            drawn = small.pixel(x, y) != small.pixel(0, 0);
    EXPECT_TRUE(drawn);

    // The upper-case .SVG extension is expected to be accepted like .svg.
    const QString svg = project.file(QStringLiteral("K1.SVG"));
    run = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"), svg}));
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const QByteArray text = contents(svg);
    EXPECT_TRUE(text.contains("<svg"));
    // The SVG must state its size in millimetres, and it must match A4 landscape within 1 mm.
    static const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const auto match = size.match(QString::fromUtf8(text));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 297, 1);
    EXPECT_NEAR(match.captured(2).toDouble(), 210, 1);
}

TEST(BatchPage, ErrorCasesExitAsTheCurvesCommandDoes) {
    test::ProjectFixture project;
    // A text file long enough to be examined, and not a database, for the "not a TALUR database"
    // case.
    QFile text(project.file(QStringLiteral("notes.txt")));
    text.open(QIODevice::WriteOnly);
    text.write("no database here, just some text that is long enough to be looked at\n");
    text.close();
    // The curve tables, but none of the page's own.
    const QString curvesOnly = project.file(QStringLiteral("curves-only.db"));
    // A copy that keeps the curve tables but loses G0. The page command refuses it as a file
    // problem, while the curves command does not need G0.
    QFile::copy(project.path(), curvesOnly);
    {
        // Scoped so the connection closes before the batch opens the copy.
        Connection db;
        db.open(curvesOnly);
        db.execute(QStringLiteral("DROP TABLE [G0];"));
    }
    const QString db = project.path();
    const QString out = project.file(QStringLiteral("out.pdf"));
    // The tail shared by most cases. Its --out path is the one whose absence is checked after
    // every case.
    const QStringList k1{QStringLiteral("--record"), QStringLiteral("K1"), QStringLiteral("--out"), out};
    // Each case gives the arguments after the program name, the exit status, and the text standard
    // error must start with.
    const struct {
        QStringList arguments;
        int status;
        const char* errorStart;
    } cases[] = {
        {{QStringLiteral("page")}, kBadArguments, "talur-batch: --db FILE is required"},
        {page(db, {QStringLiteral("--record"), QStringLiteral("K1")}), kBadArguments,
         "talur-batch: --out FILE is required"},
        {page(db, {QStringLiteral("--out"), out}), kBadArguments, "talur-batch: give either --record KEN or --id ID"},
        {page(db, {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--out"), project.file(QStringLiteral("k1.bmp"))}),
         kBadArguments, "talur-batch: --out names a .pdf, .png or .svg file"},
        {page(db, k1 + QStringList{QStringLiteral("--format"), QStringLiteral("csv")}), kBadArguments,
         "talur-batch: unknown option --format"},
        {page(project.file(QStringLiteral("missing.db")), k1), kFileProblem, "talur-batch: no such file"},
        {page(text.fileName(), k1), kFileProblem, "talur-batch: "},
        {page(curvesOnly, k1), kFileProblem, "talur-batch: "},
        {page(db, {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--out"),
                   project.file(QStringLiteral("no/such/folder/k1.pdf"))}),
         kFileProblem, "talur-batch: cannot write"},
        {page(db, {QStringLiteral("--record"), QStringLiteral("NOPE"), QStringLiteral("--out"), out}), kUnknownRecord,
         "talur-batch: no record 'NOPE'"},
        {page(db, {QStringLiteral("--id"), QStringLiteral("42"), QStringLiteral("--out"), out}), kUnknownRecord,
         "talur-batch: no record with ID 42"},
        {page(db, {QStringLiteral("--record"), QStringLiteral("NOE2"), QStringLiteral("--out"), out}), kUnknownRecord,
         "talur-batch: record with ID 5 has no parameters"},
        {page(db, {QStringLiteral("--record"), QStringLiteral("O'B"), QStringLiteral("--out"), out}),
         kComputationFailed, "talur-batch: a stored value cannot be read: table E2, column SIA"},
    };
    for (const auto& c : cases) {
        const BatchRun run = batch(c.arguments);
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.err;
        // rfind(prefix, 0) can only match at position 0, so comparing it with 0 tests that err
        // starts with the prefix.
        EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << label << "\n" << run.err;
        // Argument errors are not held to the one-line rule here. Every other failure must be
        // reported on a single line.
        if (c.status != kBadArguments) {
            // The first newline must be the last character. An empty err would also pass, because
            // size() - 1 wraps to npos, but the prefix check above already rules that out.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
        EXPECT_TRUE(run.out.empty()) << label;
        // Only cases that use the shared out path are covered here. The .bmp and missing-folder
        // targets are other paths.
        EXPECT_FALSE(QFile::exists(out)) << label; // nothing is written for a refused record
    }
    // Separate runs check that the error, after its generic "talur-batch: " start, names the
    // actual reason.
    EXPECT_NE(batch(page(curvesOnly, k1)).err.find("has no table G0"), std::string::npos);
    EXPECT_NE(batch(page(text.fileName(), k1)).err.find("not a TALUR database"), std::string::npos);
}

TEST(BatchPage, FailingPictureStillWritesTheFileButFailsTheRun) {
    test::ProjectFixture project;
    const QString out = project.file(QStringLiteral("zero.pdf"));
    const BatchRun run = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("ZERO"),
                                                     QStringLiteral("--out"), out}));
    // A picture that fails its computation ends the run with kComputationFailed, yet the PDF is
    // still written with its one page.
    EXPECT_EQ(run.status, kComputationFailed);
    EXPECT_EQ(run.err.rfind("talur-batch: Bild 11: VB-Fehler: 11", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(pdfPages(contents(out)), 1);
}

TEST(BatchPage, WarningsAreReportedWithoutFailingTheRun) {
    test::ProjectFixture project;
    const QString out = project.file(QStringLiteral("stop.pdf"));
    const BatchRun run = batch(page(project.path(), {QStringLiteral("--record"), QStringLiteral("STOP"),
                                                     QStringLiteral("--out"), out}));
    EXPECT_EQ(run.status, kSuccess) << run.err;
    // The STOP record yields a warning whose text must start standard error while the status stays
    // kSuccess.
    const std::string message = "talur-batch: message: Sigma max (1) muß größer oder gleich Sigma v (2)";
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    // Searching again from position 1 finds no second copy, so the warning was printed only once.
    EXPECT_EQ(run.err.find(message, 1), std::string::npos) << "reported once: " << run.err;
    EXPECT_EQ(pdfPages(contents(out)), 1);
}

TEST(BatchPage, ProgramWritesThePdfWithoutADisplay) {
    test::ProjectFixture project;
    const QString out = project.file(QStringLiteral("k1.pdf"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, Qt has no display to connect to,
    // and the program must still write its PDF.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    // Runs the built program, whose path is given by the TALUR_BATCH_EXE macro, as a separate
    // process.
    process.start(QStringLiteral(TALUR_BATCH_EXE),
                  page(project.path(), {QStringLiteral("--id"), QStringLiteral("1"), QStringLiteral("--out"), out}));
    // The run must end within 60 seconds; a timeout fails the test.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), kSuccess) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString(); // nothing but the commands' own lines
    EXPECT_EQ(pdfPages(contents(out)), 1);
}

// The words of a PDF with their boxes, as poppler reads them; the clock time of the print left out.
QStringList wordBoxes(const QString& pdf) {
    QProcess text;
    // -bbox makes pdftotext write one <word> element per line, giving the word's box coordinates
    // and its text.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A run that does not finish gives an empty list, which the size check in the test then
    // rejects.
    if (!text.waitForFinished(30000))
        return {};
    // Matches a word whose whole text is hh:mm. The print time differs between the two runs, so
    // those words are dropped.
    static const QRegularExpression clock(QStringLiteral(">\\d\\d:\\d\\d<"));
    QStringList words;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
        if (line.contains(QLatin1String("<word")) && !line.contains(clock))
            words << line.trimmed();
    return words;
}

// The program looks up fonts without the machine's font settings; its page must still be the one drawn
// with them (here, in the test's process), word for word and at the same places.
TEST(BatchPage, TheProgramsPageEqualsThePageDrawnWithTheFontSettings) {
    // The test needs pdftotext, which wordBoxes also starts by name.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "needs pdftotext (poppler-utils)";
    test::ProjectFixture project;
    // Shear points, so that the record has its second page, with the Greek of the shear tables.
    addPeakPoints(project.path(), {{0.1, 0.07}, {0.2, 0.12}, {0.4, 0.21}});
    for (const char* seite : {"1", "2"}) {
        const QStringList arguments = page(project.path(), {QStringLiteral("--record"), QStringLiteral("K1"),
                                                            QStringLiteral("--page"), QLatin1String(seite)});
        const QString here = project.file(QStringLiteral("here.pdf"));
        // batch() draws in the test's own process, with the machine's font settings. The program
        // started below draws the same arguments without them.
        const BatchRun run = batch(arguments + QStringList{QStringLiteral("--out"), here});
        ASSERT_EQ(run.status, kSuccess) << run.err;
        const QString program = project.file(QStringLiteral("program.pdf"));
        QProcess process;
        process.start(QStringLiteral(TALUR_BATCH_EXE), arguments + QStringList{QStringLiteral("--out"), program});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), kSuccess) << process.readAllStandardError().toStdString();
        const QStringList expected = wordBoxes(here);
        // More than 100 words guards against two empty or truncated lists counting as equal.
        ASSERT_GT(expected.size(), 100) << seite;
        EXPECT_EQ(wordBoxes(program), expected) << "page " << seite;
    }
}

TEST(BatchArgs, ParsesThePageOptions) {
    // Options may come in any order. The out path keeps its case, "a/b.Pdf", and a record key
    // containing a space is kept whole.
    const auto parsed = parsePageArgs({QStringLiteral("--out"), QStringLiteral("a/b.Pdf"), QStringLiteral("--db"),
                                       QStringLiteral("a.db"), QStringLiteral("--record"), QStringLiteral("K 1")});
    ASSERT_TRUE(parsed.args) << parsed.error.toStdString();
    EXPECT_EQ(parsed.args->db, QStringLiteral("a.db"));
    EXPECT_EQ(parsed.args->record, QStringLiteral("K 1"));
    // With --record given, id stays empty, and --page defaults to 1 when it is left out.
    EXPECT_FALSE(parsed.args->id);
    EXPECT_EQ(parsed.args->out, QStringLiteral("a/b.Pdf"));
    EXPECT_EQ(parsed.args->page, 1);
    const auto second = parsePageArgs({QStringLiteral("--out"), QStringLiteral("a.pdf"), QStringLiteral("--page"),
                                       QStringLiteral("2"), QStringLiteral("--id"), QStringLiteral("3"),
                                       QStringLiteral("--db"), QStringLiteral("a.db")});
    ASSERT_TRUE(second.args) << second.error.toStdString();
    EXPECT_EQ(second.args->page, 2);
    // Only 1 and 2 are accepted here. Out of range, zero, a word and an empty value are all
    // refused with an error that starts with "--page".
    for (const char* bad : {"3", "0", "zwei", ""}) {
        const auto refused = parsePageArgs({QStringLiteral("--out"), QStringLiteral("a.pdf"), QStringLiteral("--page"),
                                            QString::fromLatin1(bad), QStringLiteral("--id"), QStringLiteral("3"),
                                            QStringLiteral("--db"), QStringLiteral("a.db")});
        EXPECT_FALSE(refused.args) << bad;
        EXPECT_TRUE(refused.error.startsWith(QStringLiteral("--page"))) << refused.error.toStdString();
    }
    // Giving --out twice is refused with this exact message, even though --db and a record are
    // missing too.
    const auto twice = parsePageArgs({QStringLiteral("--out"), QStringLiteral("a.pdf"), QStringLiteral("--out"),
                                      QStringLiteral("b.pdf")});
    EXPECT_FALSE(twice.args);
    EXPECT_EQ(twice.error, QStringLiteral("--out given twice"));
}

} // namespace
} // namespace talur::batch
