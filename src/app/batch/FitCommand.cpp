/*
 * Runs the fit command. It parses the arguments and lets runTextCommand supply the project, the
 * output file and the record ID. It then reads the record's compression inputs and measured
 * points, fits them with fitParameters, and writes fitJson. Each parameter appears with its old
 * value from the record beside the new value from the fit, so the output reports the change
 * without the record being written.
 */
#include "app/batch/FitCommand.h"

#include "curves/fit/Anpassung.h"
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "records/Messpunkte.h"
#include "app/batch/BatchProject.h"
#include "app/batch/JsonWriter.h"
#include "app/batch/OutputFile.h"
#include "app/batch/TextCommand.h"

namespace talur::batch {

namespace {

// The record's measured points in row order, rows without a number kept so that the fit names them.
std::vector<MeasuredPoint> readPoints(Connection& connection, int32_t id) {
    std::vector<MeasuredPoint> points;
    for (const Messpunkt& p : messpunkteLesen(connection, id, Messluecken::AlsNaN))
        points.push_back({p.sig, p.eps, p.ast});
    return points;
}

void writeOptional(JsonWriter& json, const std::optional<double>& value) {
    value ? json.value(static_cast<float>(*value)) : json.null();
}

// "old" comes from the record and "new" from the fit. "new" is written whether or not fitted is
// true, and a non-finite number becomes null through JsonWriter.
void writeParameter(JsonWriter& json, const char* name, float old, const FittedValue& v) {
    json.key(name);
    json.beginObject();
    json.key("old");
    json.value(old);
    json.key("new");
    json.value(v.value);
    json.key("fitted");
    json.value(v.fitted);
    json.key("standard_error");
    writeOptional(json, v.standardError);
    json.endObject();
}

// names and old are parallel three-element arrays in the order a, cS, c, matching the three
// writeParameter calls.
void writeBranch(JsonWriter& json, const char* name, const BranchFit& fit, const char* const names[3],
                 const float old[3], bool withLeftOut) {
    json.key(name);
    json.beginObject();
    json.key("fitted");
    json.value(fit.fitted);
    json.key("points");
    json.value(static_cast<int64_t>(fit.points));
    // Only the unloading branch passes true, so only it carries left_out.
    if (withLeftOut) {
        json.key("left_out");
        json.value(static_cast<int64_t>(fit.leftOut));
    }
    json.key("rms_percent");
    // The residual is null for a branch that was not fitted; the parameters are still written
    // below.
    fit.fitted ? json.value(static_cast<float>(fit.rms)) : json.null();
    writeParameter(json, names[0], old[0], fit.a);
    writeParameter(json, names[1], old[1], fit.cS);
    writeParameter(json, names[2], old[2], fit.c);
    json.endObject();
}

std::string fitJson(const RecordInputs& record, const FitResult& fit) {
    const CompressionInput& in = record.compression;
    // The names follow the a, cS, c order that writeBranch uses, so A1 pairs with fit.a and C1
    // with fit.c.
    static const char* const first[3] = {"A1", "C1S", "C1"};
    static const char* const second[3] = {"A2", "C2S", "C2"};
    const float oldFirst[3] = {in.A1, in.C1S, in.C1};
    const float oldSecond[3] = {in.A2, in.C2S, in.C2};
    JsonWriter json;
    json.beginObject();
    json.key("record");
    json.value(record.KEN.toStdString());
    json.key("id");
    json.value(static_cast<int64_t>(record.ID));
    json.key("SIBK");
    json.value(in.SIBK);
    json.key("SIA");
    json.value(in.SIA);
    writeBranch(json, "first_loading", fit.firstLoading, first, oldFirst, false);
    writeBranch(json, "unloading", fit.unloading, second, oldSecond, true);
    json.endObject();
    return json.text() + "\n";
}

// A refusal leaves no output file: the one begun is removed unless committed.
int fitAndWrite(const FitArgs& args, BatchProject& project, OutputFile* file, int32_t& id,
                std::ostream& out, std::ostream& err) {
    RecordInputs record;
    if (const int status = project.readRecord(args, id, record, err); status != kSuccess)
        return status;
    const std::vector<MeasuredPoint> points = readPoints(project.context().cnnX, id);
    // With no points at all, the fit is never attempted.
    if (points.empty())
        return noMeasuredPoints(id, err);
    const FitResult fit = fitParameters(record.compression, points);
    // A refused fit ends with kComputationFailed and one line on err, and nothing is written.
    if (!fit.ok())
        return fail(err, kComputationFailed, QString::fromStdString(fitErrorText(fit.error, false)));
    return writeText(args.out, file, fitJson(record, fit), out, err);
}

} // namespace

int runFitCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    // An argument error appends the usage text to the message.
    const FitArgsResult parsed = parseFitArgs(arguments);
    if (!parsed.args)
        return fail(err, kBadArguments, parsed.error + QStringLiteral("; usage: ") + QLatin1String(kFitUsage));
    const FitArgs& args = *parsed.args;
    return runTextCommand(args, args.out, pointTables(), err,
                          [&](BatchProject& project, OutputFile* file, int32_t& id) {
                              return fitAndWrite(args, project, file, id, out, err);
                          });
}

} // namespace talur::batch
