#include "app/batch/PageCommand.h"

#include "page/SeitenDatei.h"
#include "platform/core/RunError.h"
#include "app/batch/BatchProject.h"
#include "app/batch/OutputFile.h"

#include <QFileInfo>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <QXmlStreamReader>

namespace talur::batch {

namespace {

// The SVG is read back as every XML reader would read it: whole, and well-formed.
QString wellFormedSvg(const QByteArray& content) {
    QXmlStreamReader xml(content);
    bool svg = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))
            svg = true;
    }
    if (xml.hasError())
        return QStringLiteral("the SVG file is not well-formed XML (line %1: %2)")
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    return svg ? QString() : QStringLiteral("the SVG file was not completed");
}

// A painter that did not end leaves a file without its end: such a file is not the page.
QString incompleteFile(const QString& format, const QByteArray& content) {
    const QByteArray end = content.trimmed();
    bool complete = false;
    if (format == QLatin1String("pdf"))
        complete = content.startsWith("%PDF-") && end.endsWith("%%EOF");
    else if (format == QLatin1String("svg"))
        return wellFormedSvg(content);
    else if (format == QLatin1String("png"))
        complete = content.startsWith("\x89PNG\r\n\x1a\n") &&
                   content.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8));
    return complete ? QString() : QStringLiteral("the %1 file was not completed").arg(format.toUpper());
}

int renderStatus(const RunError& e, const PageArgs& args, const OutputFile& file, BatchProject& project,
                 int32_t id, std::ostream& err) {
    if (e.number() == err::PathFileAccess) {
        QString reason = e.description();
        reason.replace(file.temporaryPath(), args.out);
        reason = OutputFile::reasonIn(QFileInfo(file.temporaryPath()).absolutePath(), reason);
        return fail(err, kFileProblem, QStringLiteral("cannot write %1: %2").arg(args.out, reason));
    }
    if (e.number() == err::FileNotFound)
        return fail(err, kUnknownRecord, e.description());
    // A second page asked of a record without test data: the arguments name nothing there is.
    if (e.number() == err::SubscriptOutOfRange)
        return fail(err, kBadArguments, e.description());
    return project.errorStatus(e, id, err);
}

// While it lives, what is written to the process's standard error (by a library, around the program's own
// streams) is collected and then written to err as "talur-batch: " lines.
class LibraryMessages {
public:
    explicit LibraryMessages(std::ostream& err) : m_err(err) {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? ::dup(STDERR_FILENO) : -1;
        if (m_saved >= 0)
            ::dup2(::fileno(m_file), STDERR_FILENO);
#endif
    }
    ~LibraryMessages() {
#ifdef Q_OS_UNIX
        if (m_saved < 0) {
            if (m_file)
                std::fclose(m_file);
            return;
        }
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::rewind(m_file);
        char line[1024];
        while (std::fgets(line, sizeof line, m_file)) {
            QString text = QString::fromLocal8Bit(line).trimmed();
            if (!text.isEmpty())
                m_err << "talur-batch: " << oneLine(text) << '\n';
        }
        std::fclose(m_file);
#endif
    }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

private:
    std::ostream& m_err;
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

// Everything after the working copy is open and the output file begun.
int drawPage(const PageArgs& args, BatchProject& project, OutputFile& file, int32_t& id, std::ostream& err) {
    // The record is read as the curves read it first, so a missing or unreadable record is refused before
    // a page is drawn.
    RecordInputs inputs;
    if (const int status = project.readRecord(args, id, inputs, err); status != kSuccess)
        return status;
    CollectedDialogs dialogs;
    try {
        // Image libraries write their own complaints straight to standard error: they are passed on as
        // the program's lines.
        const LibraryMessages library(err);
        SeitenDateiOptionen options;
        options.seite = args.page;
        renderPage(project.context(), id, file.temporaryPath(), options);
    } catch (const RunError& e) {
        return renderStatus(e, args, file, project, id, err);
    }
    if (const int status = project.writeStatus(dialogs.transcript(), err); status != kSuccess)
        return status;
    const QString format = QFileInfo(args.out).suffix().toLower();
    if (!file.commit([&format](const QByteArray& content) { return incompleteFile(format, content); }))
        return outputFailed(err, args.out, file);
    // The file is written all the same when a picture's routine failed; that picture is missing from it.
    // The page is drawn twice, on its screen boxes and on the sheet: each message is written once.
    return project.boxStatus(dialogs.transcript(), id, true, err);
}

} // namespace

int runPageCommand(const QStringList& arguments, std::ostream& /*out*/, std::ostream& err) {
    const PageArgsResult parsed = parsePageArgs(arguments);
    if (!parsed.args)
        return fail(err, kBadArguments,
                    parsed.error + QStringLiteral("; usage: ") + QLatin1String(kPageUsage));
    const PageArgs& args = *parsed.args;
    if (const int status = refuseOutputOverDatabase(args.db, args.out, err); status != kSuccess)
        return status;
    BatchProject project;
    if (const int status = project.open(args, pageTables(), err); status != kSuccess)
        return status;
    OutputFile file(args.out);
    if (!file.begin())
        return outputFailed(err, args.out, file);
    int32_t id = args.id.value_or(0);
    try {
        return drawPage(args, project, file, id, err);
    } catch (const RunError& e) {
        return project.errorStatus(e, id, err);
    }
}

} // namespace talur::batch
