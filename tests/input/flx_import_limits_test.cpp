// The import of measurement files as a whole: read in pieces before a row is placed, so a file the record
// cannot hold (too many rows, values that are no number) is refused or thinned with nothing placed, a line
// without separator is asked about, and a stop the user confirms leaves the grid as it was.
#include "input/FlxDeviceFile.h"
#include "input/FlxFixture.h"
#include "input/FlxImportRows.h"
#include "input/FlxRowFilter.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"
#include "records/daten_support.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <functional>

namespace talur::test {
namespace {

// Title of every import message box in these tests; boxes() puts each dialog's title before its
// text, so the expectations read kTitle + ": " + message.
const QString kTitle = QStringLiteral("MSFlexGrid / Importieren");

// A grid "Nr." (index) and two values keyed S and E; device "Zwei" reads "S;E" per line, "Takt" one value
// per line in cycles of four lines (count, cycle number, S, E).
class ImportLimitTest : public ::testing::Test {
protected:
    // Both database files are created in the temporary folder before the connections on context
    // open them, because the inserts into TALUR_VE1 and TALUR_VE2 go through the presets
    // connection.
    ImportLimitTest() {
        createDatabase(folder.file(QStringLiteral("TALUR.db")), QStringLiteral("project"));
        createDatabase(folder.file(QStringLiteral("VORGABE.db")), QStringLiteral("presets"));
        context.cnnX.open(folder.file(QStringLiteral("TALUR.db")));
        context.cnnX_V.open(folder.file(QStringLiteral("VORGABE.db")));
        context.cnnX_V.execute(QStringLiteral(
            "INSERT INTO TALUR_VE1 VALUES (1,'Zwei',2,NULL,NULL,NULL,NULL,';',NULL);"
            "INSERT INTO TALUR_VE2 VALUES (1,1,'S',0,NULL,NULL,1,NULL),(1,2,'E',1,NULL,NULL,1,NULL);"
            "INSERT INTO TALUR_VE1 VALUES (2,'Takt',4,NULL,NULL,NULL,NULL,NULL,NULL);"
            "INSERT INTO TALUR_VE2 VALUES (2,1,'S',2,NULL,NULL,1,NULL),(2,2,'E',3,NULL,NULL,1,NULL);"));
        // Three columns: column 0 has type 1 and no key and receives the row numbers, and columns
        // 1 and 2 are keyed S and E, the keys the configurations' quantities name.
        w.flx.setELSB({12, 20, 20});
        w.flx.setELSTYP({1, 0, 0});
        w.flx.setELSELEK({"", "S", "E"});
        w.flx.setRunContext(&context);
    }

    // This always writes to the same messung.txt and truncates it, so each call replaces the file
    // an earlier call wrote, and an earlier returned path then names the new contents.
    QString writeFile(const QByteArray& bytes) {
        const QString path = folder.file(QStringLiteral("messung.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // `rows` records "i;-i,5" for the device "Zwei".
    QString numberedFile(int rows) {
        QByteArray bytes;
        bytes.reserve(rows * 14);
        // Line i reads "i;-i,5", so for i = 3 column S gets 3 and column E gets -3,5. With
        // kMaxRows lines the last line is i = 32766.
        for (int i = 0; i < rows; ++i)
            bytes += QByteArray::number(i) + ";-" + QByteArray::number(i) + ",5\r\n";
        return writeFile(bytes);
    }

    // The grid as the user would have it before an import: some rows of their own.
    void ownRows(int count) {
        // Row 0 is the header row, so count own rows need 1 + count grid rows. Column 1 gets 7 and
        // column 2 gets the row's own number, so row 2 reads 7 and 2.
        w.grid->setRows(1 + count);
        for (int r = 1; r <= count; ++r) {
            w.grid->setText(r, 1, QStringLiteral("7"));
            w.grid->setText(r, 2, QString::number(r));
        }
        // This fills column 0 for the own rows, because gridRows() compares that column along with
        // columns 1 and 2.
        w.flx.NUMMERIEREN();
    }

    // Only data rows are listed, starting after the header row, each as "number|S|E"; a single
    // empty row numbered 0 reads "0||".
    QStringList gridRows() const {
        QStringList out;
        for (int r = 1; r < w.grid->rows(); ++r)
            out << w.cell(r, 0) + "|" + w.cell(r, 1) + "|" + w.cell(r, 2);
        return out;
    }

    // Every recorded dialog, input prompts included, appears as "title: text" in the order it was
    // shown.
    QStringList boxes() const {
        QStringList out;
        for (const DialogRecord& r : w.dialogs.transcript())
            out << r.title + QStringLiteral(": ") + r.text;
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the folder holding the database
    // files outlives the connections in context, and context outlives the window that was given a
    // pointer to it.
    TempFolder folder;
    RunContext context;
    FlxWindow w;
};

TEST_F(ImportLimitTest, AsManyRowsAsARecordHoldsAreTakenOneMoreIsAskedAbout) {
    // The last row a record holds is placed with its own values.
    ASSERT_TRUE(w.flx.IMPORTIEREN("Zwei", numberedFile(clsFLX::kMaxRows)));
    // A file the record can hold raises no dialog at all.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    // rows() counts the header row, so rows() - 1 is the number of data rows; the grid's starting
    // empty row is taken by the first line rather than left above it.
    ASSERT_EQ(w.grid->rows() - 1, clsFLX::kMaxRows);
    // Row kMaxRows holds the file's last line, i = 32766, because lines count from 0 while data
    // rows count from 1.
    EXPECT_EQ(w.cell(clsFLX::kMaxRows, 0), QStringLiteral("32766"));
    EXPECT_EQ(w.cell(clsFLX::kMaxRows, 1), QStringLiteral("32766"));
    EXPECT_EQ(w.cell(clsFLX::kMaxRows, 2), QStringLiteral("-32766,5"));

    // One row more: No refuses the import before anything is placed.
    w.grid->setRows(2);
    // This goes back to one empty data row: cells 1 and 2 are cleared while column 0 keeps its 0,
    // which gridRows() expects as "0||".
    for (int c = 1; c < 3; ++c)
        w.grid->setText(1, c, QString());
    w.dialogs.clearTranscript();
    // The file has kMaxRows + 1 lines, that is 32768, one more than the empty grid has room for.
    const QString tooMany = numberedFile(clsFLX::kMaxRows + 1);
    // Answers are taken from the queue in the order the dialogs ask, so they must be queued before
    // the call.
    w.dialogs.queueAnswer(MsgAnswer::No);
    EXPECT_FALSE(w.flx.IMPORTIEREN("Zwei", tooMany));
    // The import is refused before anything is placed, so the single empty row is still all there
    // is.
    EXPECT_EQ(gridRows(), QStringList{"0||"});
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_EQ(w.dialogs.transcript()[0].buttons, MsgButtons::YesNo);
    // The room is still the full 32767 although the grid holds one empty row, because the import
    // fills that row rather than keeping it.
    EXPECT_EQ(
        w.dialogs.transcript()[0].text,
        QStringLiteral("Die Elektronikdatei enthält 32768 Zeilen mit Messwerten, die Tabelle fasst aber nur "
                       "noch 32767 (ein Datensatz höchstens 32767 Zeilen). Sollen die Zeilen mit dem "
                       "Zeilenfilter ausgedünnt werden? Bei Nein wird nichts importiert."));

    // Yes offers the row filter over the file's rows with a count that fits; taking it keeps every second.
    w.dialogs.clearTranscript();
    // Yes on the question leads to the three filter prompts (first row, last row, reduced count),
    // and each is answered with the value it offers.
    w.dialogs.queueAnswer(MsgAnswer::Yes);
    for (const char* answer : {"0", "32767", "16384"})
        w.dialogs.queueInput(QString::fromLatin1(answer));
    EXPECT_TRUE(w.flx.IMPORTIEREN("Zwei", tooMany));
    QStringList offered;
    for (const DialogRecord& r : w.dialogs.transcript())
        if (r.kind == QLatin1String("input"))
            offered << r.defaultText;
    // These are the defaults offered: rows 0 to 32767 cover the whole file, and 16384 is the
    // largest count that fits, since step 2 keeps 16384 of the 32768 lines while step 1 would keep
    // all 32768.
    EXPECT_EQ(offered, (QStringList{"0", "32767", "16384"}));
    ASSERT_EQ(w.grid->rows() - 1, 16384);
    EXPECT_EQ(w.cell(2, 1), QStringLiteral("2"));
    EXPECT_EQ(w.cell(16384, 1), QStringLiteral("32766"));
}

TEST_F(ImportLimitTest, RowsAlreadyInTheGridCountAndAFilterThatLeavesTooManyIsAskedAgain) {
    // Ten own rows leave room for 32767 - 10 = 32757, and the file brings kMaxRows - 9 = 32758
    // lines, one too many.
    ownRows(10);
    const QStringList before = gridRows();
    const QString file = numberedFile(clsFLX::kMaxRows - 9);
    // Cancel on the filter's prompt places nothing.
    w.dialogs.queueAnswer(MsgAnswer::Yes);
    // No value, as a cancelled input dialog gives, is the answer to the first filter prompt.
    w.dialogs.queueInput(std::nullopt);
    EXPECT_FALSE(w.flx.IMPORTIEREN("Zwei", file));
    // The own rows are untouched.
    EXPECT_EQ(gridRows(), before);
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("32758 Zeilen")));
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("nur noch 32757")));

    // A range that leaves too many rows: told so, and OK asks again.
    w.dialogs.clearTranscript();
    w.dialogs.queueAnswer(MsgAnswer::Yes);
    // In the first triple, the range 0 to 1 reduced to 1 still leaves too many rows, as the
    // message below reports, and its OK starts the prompts over at the first row. The second
    // triple takes the whole file, 0 to 32757, down to 16378, which keeps every second line, as
    // rows 11 and 12 show.
    for (const char* answer : {"0", "1", "1", "0", "32757", "16378"})
        w.dialogs.queueInput(QString::fromLatin1(answer));
    // Answers are queued apart from inputs: Yes went to the question, and this Ok goes to the
    // message about the rows left, after the first three inputs.
    w.dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(w.flx.IMPORTIEREN("Zwei", file));
    EXPECT_TRUE(boxes().contains(
        QStringLiteral("Zeilenfilter: Nach dem Zeilenfilter bleiben 32758 Zeilen, die Tabelle fasst aber nur "
                       "noch 32757!")))
        << boxes().join('\n').toStdString();
    EXPECT_LE(w.grid->rows() - 1, clsFLX::kMaxRows);
    EXPECT_EQ(gridRows().mid(0, 10), before);
    EXPECT_EQ(w.cell(11, 1), QStringLiteral("0"));
    EXPECT_EQ(w.cell(12, 1), QStringLiteral("2"));
}

TEST_F(ImportLimitTest, ValuesThatAreNoNumberRefuseTheImportWithTheirLine) {
    struct Case {
        const char* name;
        const char* device;
        QByteArray text;
        QString message;
    };
    const Case cases[] = {
        {"text", "Zwei", "1;2\r\n3;4\r\nabc;5\r\n",
         "Zeile 3 der Elektronikdatei: Der Wert \"abc\" ist keine Zahl, die ein Datensatz speichern kann! Es "
         "wird nichts importiert."},
        {"beyond a double, after a blank line", "Zwei", "1;2\n\n3;1e400\n",
         "Zeile 3 der Elektronikdatei: Der Wert \"1e400\" ist keine Zahl, die ein Datensatz speichern kann! "
         "Es "
         "wird nichts importiert."},
        {"beyond a single", "Zwei", "1;2\n3e39;4\n",
         "Zeile 2 der Elektronikdatei: Der Wert \"3e39\" ist keine Zahl, die ein Datensatz speichern kann! "
         "Es "
         "wird nichts importiert."},
        {"one value per line: the value's own line", "Takt", "3\n0\n1\n2\n3\n1\n5\nn.a.\n",
         "Zeile 8 der Elektronikdatei: Der Wert \"n.a.\" ist keine Zahl, die ein Datensatz speichern kann! "
         "Es "
         "wird nichts importiert."},
    };
    // Two own rows are set up so that each refusal can be shown to leave them unchanged.
    ownRows(2);
    const QStringList before = gridRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.dialogs.clearTranscript();
        // Each case overwrites the same file before importing it.
        EXPECT_FALSE(w.flx.IMPORTIEREN(c.device, writeFile(c.text)));
        EXPECT_EQ(gridRows(), before);
        // Each case shows exactly one box, the refusal itself, with no question before it.
        EXPECT_EQ(boxes(), QStringList{kTitle + ": " + c.message});
    }
    // After the context's language is changed, the same refusal comes in English, and the grid is
    // again unchanged.
    context.setLanguage(1, QStringLiteral(","));
    w.dialogs.clearTranscript();
    EXPECT_FALSE(w.flx.IMPORTIEREN("Zwei", writeFile("1;2\nx;4\n")));
    EXPECT_EQ(boxes(),
              QStringList{kTitle + ": Line 2 of the measurement file: the value \"x\" is no number a "
                                   "record can store! Nothing is imported."});
    EXPECT_EQ(gridRows(), before);
}

TEST_F(ImportLimitTest, ALineWithoutSeparatorIsAskedAboutAndOkKeepsTheRowsAfterIt) {
    const QString file = writeFile("1;2\r\n3;4\r\nENDE DER MESSUNG\r\n5;6\r\n");
    w.dialogs.queueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(w.flx.IMPORTIEREN("Zwei", file));
    EXPECT_EQ(gridRows(), (QStringList{"0|1|2", "1|3|4", "2|5|6"}));
    ASSERT_EQ(w.dialogs.transcript().size(), 1);
    EXPECT_EQ(w.dialogs.transcript()[0].text,
              QStringLiteral("Zeile 3 der Elektronikdatei enthält kein Trennzeichen!"));
    // This is the only question raised, and it offers OK and Cancel.
    EXPECT_EQ(w.dialogs.transcript()[0].buttons, MsgButtons::OkCancel);

    // Cancel ends the reading there, with the rows before it, as on any damaged record.
    w.dialogs.clearTranscript();
    w.dialogs.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(w.flx.IMPORTIEREN("Zwei", file));
    EXPECT_EQ(gridRows(), (QStringList{"0|1|2", "1|3|4", "2|5|6", "3|1|2", "4|3|4"}));
}

// A pump that asks the import to stop when `when` says so; the answer to the question is scripted.
class StoppingPump : public EventPump {
public:
    // The pump installs itself as the event pump on construction and removes itself on
    // destruction, so it must live across the IMPORTIEREN call it is meant to stop.
    explicit StoppingPump(std::function<bool(int call)> when, FlxImportProgress& progress)
        : m_when(std::move(when)), m_progress(progress) {
        setEventPump(this);
    }
    ~StoppingPump() override { setEventPump(nullptr); }
    void processEvents() override {
        // calls counts from 1 for each pump, so call == 3 means the third time the import lets
        // events run.
        ++calls;
        // The pump requests a stop at most once, so one import shows one stop question.
        if (!stopped && m_when(calls)) {
            stopped = true;
            // This only requests a stop; whether the import really stops depends on the answer
            // queued for the stop question.
            m_progress.requestStop();
        }
    }
    int calls = 0;
    bool stopped = false;

private:
    std::function<bool(int)> m_when;
    FlxImportProgress& m_progress;
};

TEST_F(ImportLimitTest, AConfirmedStopLeavesTheGridAsItWas) {
    // A companion grid that the import grows alongside the main grid. It starts with 4 rows, and a
    // confirmed stop must leave it at 4.
    GridControl other(&w.window);
    clsFLX companion;
    companion.setEFLX(&other);
    companion.setELSB({10, 10});
    w.flx.setEFLXK(&companion);
    ownRows(3);
    other.setRows(4);
    const QStringList before = gridRows();
    // 20000 lines, so the import lets events run several times while reading and placing.
    const QString file = numberedFile(20000);
    std::vector<int> shown;
    // Each percentage shown is recorded, and -1 is recorded when the display is hidden again.
    w.flx.importProgress().setShow([&](int percent) { shown.push_back(percent); });

    struct Case {
        const char* name;
        std::function<bool(int)> when;
    };
    // Reading is stopped on the third pump call. Placing is stopped once the main grid has more
    // than its header and three own rows, that is, after at least one line has been placed.
    const Case cases[] = {
        {"while reading", [](int call) { return call == 3; }},
        {"while placing", [&](int) { return w.grid->rows() > 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.dialogs.clearTranscript();
        // Each case gets a new pump; the previous one was destroyed at the end of its iteration
        // and removed itself then.
        StoppingPump pump(c.when, w.flx.importProgress());
        // Yes confirms the stop, so the import returns false and both grids read as they did
        // before.
        w.dialogs.queueAnswer(MsgAnswer::Yes);
        EXPECT_FALSE(w.flx.IMPORTIEREN("Zwei", file));
        EXPECT_TRUE(pump.stopped);
        EXPECT_EQ(gridRows(), before);
        EXPECT_EQ(other.rows(), 4);
        ASSERT_EQ(w.dialogs.transcript().size(), 1);
        EXPECT_EQ(w.dialogs.transcript()[0].text, FlxImportProgress::stopQuestion(3));
        EXPECT_EQ(w.dialogs.transcript()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(shown.back(), -1); // the display is gone again
    }

    // No goes on, and the percentage only rises on the way to its end.
    shown.clear();
    // The stop is requested on the third call again, but No lets the import go on to the end.
    StoppingPump pump([](int call) { return call == 3; }, w.flx.importProgress());
    w.dialogs.queueAnswer(MsgAnswer::No);
    EXPECT_TRUE(w.flx.IMPORTIEREN("Zwei", file));
    // All 20000 lines follow the three own rows.
    EXPECT_EQ(w.grid->rows() - 1, 3 + 20000);
    // The companion grew by the same 20000 rows, from its 4 rows to 1 + 3 + 20000.
    EXPECT_EQ(other.rows(), 1 + 3 + 20000);
    EXPECT_EQ(w.cell(20003, 2), QStringLiteral("-19999,5"));
    ASSERT_GE(shown.size(), 3u);
    // No percentage may fall, except the final -1.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1));
    // The last percentage before the display is hidden is at least 90.
    EXPECT_GE(shown[shown.size() - 2], 90);
    EXPECT_EQ(shown.back(), -1);
}

// --- the parts -----------------------------------------------------------------------------------------

FlxDevice twoFields() {
    // A minimal configuration: two fields per record split by ';', read from positions 0 and 1,
    // with nothing else set.
    FlxDevice d;
    d.AKVK = QStringLiteral("Test");
    d.ZL = 2;
    d.TZS = QStringLiteral(";");
    for (const int p : {0, 1}) {
        FlxQuantity q;
        q.POSITION = p;
        d.quantities.push_back(q);
    }
    return d;
}

// Each row's texts are joined by '|', so the fields 1 and 2.25mm give "1|2.25mm".
QStringList joined(const FlxDeviceRows& rows) {
    QStringList out;
    for (const auto& row : rows.rows)
        out << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    return out;
}

// The last field runs to the end of the line: the two characters before a line end are the value's.
TEST(FlxDeviceFileLines, LastFieldKeepsItsLastCharactersWhateverTheLineEnd) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"CR LF", "1;2.25mm\r\n3;4.75mm\r\n"},
        {"LF", "1;2.25mm\n3;4.75mm\n"},
        {"CR", "1;2.25mm\r3;4.75mm\r"},
        {"no line end at the end", "1;2.25mm\r\n3;4.75mm"},
        {"blank lines and the old end-of-file mark", "1;2.25mm\r\n\r\n3;4.75mm\r\n\r\n\x1A"},
        {"byte order mark", "\xEF\xBB\xBF"
                            "1;2.25mm\n3;4.75mm\n"},
    };
    // A new reader is made for each case and answers yes to any question. End::Read means the
    // whole text was read; otherwise the reader's message is printed.
    const FlxDevice d = twoFields();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlxDeviceFile file(d, [](const QString&) { return true; });
        // The texts come back as they were split, units included, so "2.25mm" keeps its last two
        // characters in every case.
        const FlxDeviceRows r = file.read(c.text);
        EXPECT_EQ(r.end, FlxDeviceRows::End::Read) << r.message.toStdString();
        EXPECT_EQ(joined(r), (QStringList{"1|2.25mm", "3|4.75mm"}));
    }
}

// Lines longer than a piece read at a time, a CR LF split between two pieces, and the coding decided by
// the whole file.
TEST(FlxDeviceFileLines, PiecesOfTheFileJoinAtTheirSeams) {
    FlxDevice d = twoFields();
    // With KENZ1NR set to "1" the first line does not become a row, so the long line of k yields
    // none.
    d.KENZ1NR = QStringLiteral("1");
    QByteArray text(1024 * 1024 - 1, 'k'); // the header line; its CR is the last byte of the first piece
    // The second row's value is 3 * 1024 * 1024 characters of '9', longer than a piece.
    text += "\r\n1;2\r\n3;" + QByteArray(3 * 1024 * 1024, '9') + "\r\n5;6\r\n";
    std::vector<qint64> lines;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    QStringList rows;
    // The question callback says no, so any question would have ended the read; End::Read shows
    // that none was asked.
    FlxDeviceFile file(d, [](const QString&) { return false; });
    const FlxDeviceRows r =
        file.read(buffer, [&](const std::vector<QString>& row, const std::vector<qint64>& at) {
            // This keeps the length of the second field rather than its text: 3 * 1024 * 1024 =
            // 3145728.
            rows << row[0] + "|" + QString::number(row[1].size());
            lines.push_back(at[1]);
            return true;
        });
    EXPECT_EQ(r.end, FlxDeviceRows::End::Read);
    EXPECT_EQ(rows, (QStringList{"1|1", "3|3145728", "5|1"}));
    EXPECT_EQ(lines, (std::vector<qint64>{2, 3, 4}));

    // A byte that is no UTF-8 far into the file makes the whole file the device's own code page.
    const QByteArray utf8 = "Ma\xC3\x9F;1\n" + QByteArray(2 * 1024 * 1024, ' ') + "\nx;2\n";
    // The ä byte of the last line comes after more than 2 MiB, so the coding cannot be settled by
    // the first piece alone; the byte is still read as ä.
    const QByteArray latin1 = "Mass;1\n" + QByteArray(2 * 1024 * 1024, ' ') + "\nx\xE4;2\n";
    const FlxDevice plain = twoFields();
    FlxDeviceFile again(plain, [](const QString&) { return true; });
    EXPECT_EQ(joined(again.read(utf8)).first(), QStringLiteral("Maß|1"));
    const QStringList fromLatin1 = joined(again.read(latin1));
    EXPECT_EQ(fromLatin1, (QStringList{QStringLiteral("Mass|1"), QStringLiteral("xä|2")}));
}

TEST(FlxDeviceFileLines, ALineWithoutSeparatorIsAskedAboutInBothLayoutsWithSeparators) {
    FlxDevice several = twoFields();
    several.TZS = QStringLiteral(",");
    // TZS splits fields and TZZ splits records, so "1,2;3,4" gives the rows 1|2 and 3|4.
    several.TZZ = QStringLiteral(";");
    const struct {
        const char* name;
        FlxDevice device;
        QByteArray text;
        QStringList rows;
    } cases[] = {
        {"one record per line", twoFields(), "1;2\r\n\r\nMessende\r\n3;4\r\n", {"1|2", "3|4"}},
        {"several per line", several, "1,2;3,4\r\n\r\nMessende\r\n5,6\r\n", {"1|2", "3|4", "5|6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        FlxDeviceFile ok(c.device, [&](const QString& q) {
            asked << q;
            return true;
        });
        const FlxDeviceRows r = ok.read(c.text);
        EXPECT_EQ(r.end, FlxDeviceRows::End::Read);
        EXPECT_EQ(joined(r), c.rows);
        EXPECT_EQ(asked, QStringList{"Zeile 3 der Elektronikdatei enthält kein Trennzeichen!"});

        FlxDeviceFile cancel(c.device, [](const QString&) { return false; });
        const FlxDeviceRows stopped = cancel.read(c.text);
        EXPECT_EQ(stopped.end, FlxDeviceRows::End::Cancelled);
        EXPECT_EQ(joined(stopped), c.rows.mid(0, c.rows.size() - 1));
    }
}

TEST(FlxImportRows, TextsComeBackAsStoredAndRowsNotKeptArePassedOver) {
    // Each row holds three texts.
    FlxImportRows rows(3);
    const QString long1(300, QLatin1Char('x'));
    const QString nonAscii = QStringLiteral("σ′ 12,5 µm");
    const int count = 60000; // more than one block
    for (int i = 0; i < count; ++i)
        rows.append(
            {QString::number(i), i % 7 == 0 ? QString() : nonAscii, i % 1000 == 0 ? long1 : QString()});
    EXPECT_EQ(rows.count(), count);
    int seen = 0;
    bool same = true;
    // An empty keep vector visits every row, passing its index from 0 and its texts.
    rows.forEach({}, [&](qint64 row, const std::vector<QString>& t) {
        same = same && t[0] == QString::number(row) && t[1] == (row % 7 == 0 ? QString() : nonAscii) &&
               t[2] == (row % 1000 == 0 ? long1 : QString());
        ++seen;
        return true;
    });
    EXPECT_EQ(seen, count);
    EXPECT_TRUE(same);

    // Step 1000 over the whole range keeps rows 0, 1000, 2000, and so on.
    const std::vector<bool> keep = flxFilterKeep(count, 0, count - 1, 1000);
    QStringList kept;
    // Returning false ends forEach after that row.
    rows.forEach(keep, [&](qint64 row, const std::vector<QString>& t) {
        kept << t[0];
        return row < 2000; // stops after the third
    });
    EXPECT_EQ(kept, (QStringList{"0", "1000", "2000"}));
}

TEST(FlxRowFilter, TheCountOfferedIsTheLargestThatFits) {
    const struct {
        qint64 rows;
        int first, last;
        qint64 room;
        std::optional<int> step; // the step of the count offered
    } cases[] = {
        {32768, 0, 32767, 32767, 2},
        {100000, 0, 99999, 32767, 4}, // a step of 3 would leave 33334
        {1000, 100, 899, 500, 3},     // 200 outside stay, and 267 of the range
        {1000, 0, 9, 500, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // This gives the largest count that fits, or none. With 1000 rows and the range 0 to 9,
        // the 990 rows outside the range already exceed the room of 500, so none fits.
        const std::optional<int> count = flxFilterCountToFit(c.rows, c.first, c.last, c.room);
        ASSERT_EQ(count.has_value(), c.step.has_value());
        if (!count)
            continue;
        const std::optional<int> step = flxFilterStep(c.first, c.last, *count);
        // The step derived from the offered count must be the expected one.
        EXPECT_EQ(step, c.step);
        const std::vector<bool> keep = flxFilterKeep(int(c.rows), c.first, c.last, *step);
        const qint64 kept = std::count(keep.begin(), keep.end(), true);
        // flxFilterKept predicts the same number that the keep vector holds.
        EXPECT_EQ(flxFilterKept(c.rows, c.first, c.last, *step), kept);
        EXPECT_LE(kept, c.room);
        // One step less would not fit, so the step is the smallest that does: for 32768 rows step
        // 2 keeps 16384, but step 1 keeps all 32768, more than 32767.
        EXPECT_GT(flxFilterKept(c.rows, c.first, c.last, *step - 1), c.room);
    }
}

} // namespace
} // namespace talur::test
