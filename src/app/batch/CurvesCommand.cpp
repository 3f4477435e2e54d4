#include "app/batch/CurvesCommand.h"

#include "curves/io/RecordCurves.h"
#include "platform/core/RunError.h"
#include "app/batch/CurvesOutput.h"
#include "app/batch/OutputFile.h"
#include "app/batch/TextCommand.h"

namespace talur::batch {

namespace {

// Everything after the working copy is open and the output file begun.
int computeAndWrite(const CurvesArgs& args, BatchProject& project, OutputFile* file, int32_t& id,
                    std::ostream& out, std::ostream& err) {
    CollectedDialogs dialogs;
    if (const int status = project.findRecord(args, id, err); status != kSuccess)
        return status;
    RecordCurves curves;
    if (const int status =
            project.loadStatus(runRecordCurves(project.context(), id, curves), id, dialogs, err);
        status != kSuccess)
        return status;
    const std::string text =
        args.format == OutputFormat::Json ? curvesJson(curves, dialogs.texts()) : curvesCsv(curves);
    // The file is written all the same when a read or a routine failed; what failed is missing from it.
    if (const int status = writeText(args.out, file, text, out, err); status != kSuccess)
        return status;
    // JSON carries the messages itself.
    return project.boxStatus(dialogs.transcript(), id, args.format == OutputFormat::Csv, err);
}

} // namespace

int runCurvesCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    const CurvesArgsResult parsed = parseCurvesArgs(arguments);
    if (!parsed.args)
        return fail(err, kBadArguments,
                    parsed.error + QStringLiteral("; usage: ") + QLatin1String(kCurvesUsage));
    const CurvesArgs& args = *parsed.args;
    return runTextCommand(args, args.out, curveTables(), err,
                          [&](BatchProject& project, OutputFile* file, int32_t& id) {
                              return computeAndWrite(args, project, file, id, out, err);
                          });
}

} // namespace talur::batch
