#include "app/batch/ReportCommand.h"

#include "page/AusgabeSeite.h"
#include "page/SeitenDatei.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "platform/draw/PrinterTarget.h"
#include "app/batch/BadValue.h"
#include "app/batch/BatchProject.h"
#include "app/batch/OutputFile.h"

#include <algorithm>
#include <sstream>

namespace talur::batch {

namespace {

struct Record {
    int32_t id = 0;
    QString ken; // the identifier, or "ID n" for a record without one
};

// Rows whose key is no 32-bit integer are left to unreadableKeys().
QList<Record> readRecords(Connection& connection, const QString& where) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE typeof([ID])='integer' AND [ID] BETWEEN "
                           "-2147483648 AND 2147483647") +
                where,
            connection);
    QList<Record> records;
    for (; !rs.eof(); rs.moveNext()) {
        const Variant ken = rs.value(1);
        const int32_t id = rs.value(0).toInt32();
        records.append({id, ken.isNull() || ken.toText().isEmpty() ? QStringLiteral("ID %1").arg(id)
                                                                   : ken.toText()});
    }
    rs.close();
    return records;
}

// Identifier order as a reader expects it: letters without regard to case, runs of digits by their value
// ("P2" before "P10"); identifiers equal so far in plain character order, then by key.
int compareIdentifiers(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView x = QStringView(a).mid(i, ei - i), y = QStringView(b).mid(j, ej - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int order = x.compare(y); order != 0)
                return order;
            i = ei;
            j = ej;
            continue;
        }
        const QChar p = a[i].toCaseFolded(), q = b[j].toCaseFolded();
        if (p != q)
            return p < q ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

void sortByIdentifier(QList<Record>& records) {
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        const int order = compareIdentifiers(a.ken, b.ken);
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

// The records the arguments name; kSuccess, or the status after the error was written.
int selectRecords(const ReportArgs& args, Connection& connection, const QString& db, QList<Record>& records,
                  int& leftOut, std::ostream& err) {
    if (args.selection != ReportSelection::Listed) {
        // A key that cannot be read leaves its record out, named; the others are printed.
        const QStringList bad = unreadableKeys(connection);
        for (const QString& key : bad)
            fail(err, kComputationFailed, QStringLiteral("a record is left out, a stored value cannot be read: ") + key);
        leftOut = int(bad.size());
    }
    switch (args.selection) {
    case ReportSelection::All:
        records = readRecords(connection, {});
        if (records.isEmpty() && leftOut > 0)
            return fail(err, kComputationFailed, QStringLiteral("no record could be read; nothing written"));
        if (records.isEmpty())
            return fail(err, kUnknownRecord, QStringLiteral("%1 holds no records").arg(db));
        break;
    case ReportSelection::Active:
        records = readRecords(connection, QStringLiteral(" AND [AKT]=true"));
        if (records.isEmpty())
            return fail(err, kUnknownRecord, QStringLiteral("no active records in %1").arg(db));
        break;
    case ReportSelection::Listed:
        // Every name is looked up before anything is drawn: a mistyped one must not cost a long run.
        for (const QString& ken : args.records) {
            const auto id = findRecordKey(connection, ken);
            if (!id)
                return fail(err, kUnknownRecord, QStringLiteral("no record '%1' in %2").arg(ken, db));
            if (std::none_of(records.begin(), records.end(), [&](const Record& r) { return r.id == *id; }))
                records.append({*id, ken});
        }
        break;
    }
    sortByIdentifier(records);
    return kSuccess;
}

// Writes the lines a record's run wrote, each naming the record.
void writeAbout(const Record& record, const std::string& lines, std::ostream& err) {
    static const std::string prefix = "talur-batch: ";
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0)
            line.erase(0, prefix.size());
        err << prefix << "record " << oneLine(record.ken) << ": " << line << '\n';
    }
}

class Report {
public:
    Report(BatchProject& project, PrinterTarget& sheet) : m_project(project), m_sheet(sheet) {}

    // Draws the record's page after the pages drawn so far; the status of the record.
    int add(const Record& record, std::ostream& err) {
        std::ostringstream lines;
        int status = kSuccess;
        try {
            status = draw(record, lines);
        } catch (const RunError& e) {
            status = m_project.errorStatus(e, record.id, lines);
        }
        writeAbout(record, lines.str(), err);
        return status;
    }

    int pages() const { return m_pages; }

private:
    int draw(const Record& record, std::ostream& lines) {
        if (const int status = m_project.checkValues(record.id, lines); status != kSuccess)
            return status;
        CollectedDialogs dialogs;
        RecordInputs inputs;
        if (const int status = m_project.loadStatus(loadRecordInputs(m_project.context(), record.id, inputs),
                                                    record.id, dialogs, lines);
            status != kSuccess)
            return status;
        dialogs.clearTranscript();
        const std::unique_ptr<mdiSEITE1> page = dateiSeite(m_project.context(), record.id);
        // The page is laid out on its screen boxes first: a record whose pictures fail there is left out
        // before anything of it reaches the sheet.
        if (const int status = m_project.writeStatus(dialogs.transcript(), lines); status != kSuccess)
            return status;
        if (std::any_of(dialogs.transcript().begin(), dialogs.transcript().end(), isErrorBox))
            return m_project.boxStatus(dialogs.transcript(), record.id, true, lines);
        // Page 2, the test evaluation, follows page 1 of a record with test data.
        for (int number = 1; number <= page->seitenanzahl(); ++number) {
            Druckauftrag job;
            job.ziel = &m_sheet;
            const bool first = m_pages == 0;
            job.einrichten = [this, first] {
                if (!first)
                    m_sheet.newPage();
                m_sheet.setScaleMillimetres();
            };
            page->seite().druckblatt(job, number); // ends no document: the next page follows on a new sheet
            ++m_pages;
        }
        if (const int status = m_project.writeStatus(dialogs.transcript(), lines); status != kSuccess)
            return status;
        // A failure on the sheet alone leaves that sheet without what failed; it is reported.
        return m_project.boxStatus(dialogs.transcript(), record.id, true, lines);
    }

    BatchProject& m_project;
    PrinterTarget& m_sheet;
    int m_pages = 0;
};

QString incompletePdf(const QByteArray& content) {
    return content.startsWith("%PDF-") && content.trimmed().endsWith("%%EOF")
               ? QString()
               : QStringLiteral("the PDF file was not completed");
}

int writeReport(const ReportArgs& args, BatchProject& project, const QList<Record>& records, int leftOut,
                std::ostream& err) {
    OutputFile file(args.out);
    if (!file.begin())
        return outputFailed(err, args.out, file);
    PrinterTarget sheet(file.temporaryPath());
    Report report(project, sheet);
    int firstFailure = leftOut > 0 ? int(kComputationFailed) : int(kSuccess);
    int failed = leftOut;
    for (const Record& record : records) {
        const int status = report.add(record, err);
        if (status == kSuccess)
            continue;
        // The working copy could not be written: no page of this run can be trusted.
        if (status == kFileProblem) {
            sheet.killDoc();
            return status;
        }
        ++failed;
        if (firstFailure == kSuccess)
            firstFailure = status;
    }
    if (report.pages() == 0) {
        sheet.killDoc();
        return fail(err, firstFailure, QStringLiteral("no page could be drawn; %1 not written").arg(args.out));
    }
    sheet.endDoc();
    if (!file.commit(incompletePdf))
        return outputFailed(err, args.out, file);
    if (firstFailure == kSuccess)
        return kSuccess;
    return fail(err, kComputationFailed,
                QStringLiteral("%1 of %2 records failed (see above); %3 written with %4 pages")
                    .arg(failed)
                    .arg(records.size() + leftOut)
                    .arg(args.out)
                    .arg(report.pages()));
}

} // namespace

int runReportCommand(const QStringList& arguments, std::ostream& /*out*/, std::ostream& err) {
    const ReportArgsResult parsed = parseReportArgs(arguments);
    if (!parsed.args)
        return fail(err, kBadArguments,
                    parsed.error + QStringLiteral("; usage: ") + QLatin1String(kReportUsage));
    const ReportArgs& args = *parsed.args;
    if (const int status = refuseOutputOverDatabase(args.db, args.out, err); status != kSuccess)
        return status;
    BatchProject project;
    if (const int status = project.open(args, pageTables(), err); status != kSuccess)
        return status;
    try {
        QList<Record> records;
        int leftOut = 0;
        if (const int status = selectRecords(args, project.context().cnnX, args.db, records, leftOut, err);
            status != kSuccess)
            return status;
        return writeReport(args, project, records, leftOut, err);
    } catch (const RunError& e) {
        return project.errorStatus(e, 0, err);
    }
}

} // namespace talur::batch
