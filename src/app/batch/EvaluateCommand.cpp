/*
 * Runs the evaluate command. It first takes --virgin-points out of the arguments, then parses the
 * rest as the fit command's arguments. It hands a callback to runTextCommand, which supplies the
 * project, the optional output file and the record ID. The callback reads the record, its measured
 * points and its shear tests, runs evaluateOedometer, and writes evaluationJson to standard output
 * or to the file. Wherever a value is absent, the JSON holds null with a reason text next to it
 * rather than ending with an error status.
 */
#include "app/batch/EvaluateCommand.h"

#include "curves/OedometerEvaluation.h"
#include "curves/io/ShearPoints.h"
#include "platform/core/Database.h"
#include "records/Messpunkte.h"
#include "app/batch/BatchProject.h"
#include "app/batch/JsonWriter.h"
#include "app/batch/OutputFile.h"
#include "app/batch/ShearJson.h"
#include "app/batch/TextCommand.h"

namespace talur::batch {

namespace {

// The double is narrowed to float so that it goes through the writer's 9-digit float format;
// nullopt writes null.
void writeOptional(JsonWriter& json, const std::optional<double>& value) {
    value ? json.value(static_cast<float>(*value)) : json.null();
}

void writeValue(JsonWriter& json, const char* name, const EvaluatedValue& v) {
    json.key(name);
    json.beginObject();
    json.key("value");
    writeOptional(json, v.value);
    json.key("reason");
    // The reason is written only when the value is absent. A present value, or an absent value
    // with an empty reason, gives null.
    json.textOrNull(v.value ? std::string() : v.reason);
    json.key("rows");
    json.rows(v.rows);
    json.endObject();
}

void writePoints(JsonWriter& json, const std::vector<OedometerPoint>& points, const OedometerEvaluation& r) {
    json.key("points");
    json.beginArray();
    // Here row is the zero-based index into points, unlike the curves output, which counts rows
    // from 1.
    for (std::size_t row = 0; row < points.size(); ++row) {
        json.beginObject();
        json.key("row");
        json.value(static_cast<int64_t>(row));
        json.key("sigma");
        json.value(points[row].sig);
        json.key("strain_percent");
        json.value(points[row].eps);
        json.key("branch");
        json.value(static_cast<int64_t>(points[row].ast));
        json.key("void_ratio");
        // A non-empty voidRatio is read at each point's index, so it must be at least as long as
        // points; an empty one gives null for every point.
        writeOptional(json, r.voidRatio.empty() ? std::nullopt : r.voidRatio[row]);
        json.endObject();
    }
    json.endArray();
}

void writeModuli(JsonWriter& json, const std::vector<ModulusStep>& steps) {
    json.key("moduli");
    json.beginArray();
    for (const ModulusStep& s : steps) {
        json.beginObject();
        json.key("from_row");
        json.value(static_cast<int64_t>(s.fromRow));
        json.key("to_row");
        json.value(static_cast<int64_t>(s.toRow));
        json.key("kind");
        json.value(std::string(stepKindName(s.kind)));
        json.key("sigma_from");
        json.value(static_cast<float>(s.sigmaFrom));
        json.key("sigma_to");
        json.value(static_cast<float>(s.sigmaTo));
        json.key("measured");
        writeOptional(json, s.measured.value);
        json.key("measured_reason");
        json.textOrNull(s.measured.value ? std::string() : s.measured.reason);
        json.key("law");
        writeOptional(json, s.law.value);
        json.key("law_reason");
        json.textOrNull(s.law.value ? std::string() : s.law.reason);
        json.endObject();
    }
    json.endArray();
}

// The shear part is evaluated here from the shear points alone, and its friction laws are fitted
// from the record's Mohr and compression inputs together with the same points.
std::string evaluationJson(const RecordInputs& record, int virginPoints, const std::vector<OedometerPoint>& points,
                           const OedometerEvaluation& r, const std::vector<ShearPoint>& shear) {
    JsonWriter json;
    json.beginObject();
    json.key("record");
    json.value(record.KEN.toStdString());
    json.key("id");
    json.value(static_cast<int64_t>(record.ID));
    json.key("virgin_points");
    json.value(static_cast<int64_t>(virginPoints));
    json.key("initial_void_ratio");
    writeOptional(json, r.initialVoidRatio);
    json.key("void_ratio_reason");
    json.textOrNull(r.initialVoidRatio ? std::string() : r.voidRatioReason);
    writePoints(json, points, r);
    json.key("left_out");
    json.rows(r.leftOut);
    writeModuli(json, r.moduli);
    writeValue(json, "compression_index", r.compressionIndex);
    writeValue(json, "swelling_index", r.swellingIndex);
    json.key("preconsolidation");
    json.beginObject();
    writeValue(json, "casagrande", r.casagrande);
    writeValue(json, "pacheco_silva", r.pachecoSilva);
    writeValue(json, "becker", r.becker);
    json.key("preloading_stresses");
    json.array(r.preloading);
    json.endObject();
    json.key("messages");
    json.beginArray();
    for (const std::string& m : r.messages)
        json.value(m);
    json.endArray();
    writeShear(json, shear, evaluateShear(shear), fitFrictionLaws(record.mohr, record.compression, shear));
    json.endObject();
    // The added newline makes standard output end with a line break.
    return json.text() + "\n";
}

// id is a reference that readRecord can set, and every table read below uses it after that call.
int evaluateAndWrite(const FitArgs& args, int virginPoints, BatchProject& project, OutputFile* file, int32_t& id,
                     std::ostream& out, std::ostream& err) {
    RecordInputs record;
    if (const int status = project.readRecord(args, id, record, err); status != kSuccess)
        return status;
    std::vector<OedometerPoint> points;
    // Unlike readPoints in the fit command, no gap option is passed to messpunkteLesen here.
    for (const Messpunkt& p : messpunkteLesen(project.context().cnnX, id))
        points.push_back({p.sig, p.eps, p.ast});
    const std::vector<ShearPoint> shear = readShearPoints(project.context().cnnX, id);
    // Shear tests alone are worth evaluating: the oedometer part then says why it has nothing.
    if (points.empty() && shear.empty())
        return fail(err, kUnknownRecord,
                    QStringLiteral("record with ID %1 has no measured points (table V1) and no shear tests (table V2)")
                        .arg(id));
    // Every option keeps its default except virginPoints.
    EvaluationOptions options;
    options.virginPoints = virginPoints;
    const OedometerEvaluation evaluation = evaluateOedometer(record.compression, record.SIV, points, options);
    // writeText sends the JSON to standard output when file is null and through the output file
    // otherwise.
    return writeText(args.out, file, evaluationJson(record, virginPoints, points, evaluation, shear), out, err);
}

// --virgin-points N taken out before the record options are read as the fit reads them.
QString takeVirginPoints(QStringList& arguments, int& virginPoints) {
    // Only one occurrence is accepted. "--virgin-points 5 --virgin-points 6" fails with "given
    // twice", and a missing value, a non-integer or anything below 2 fails too; "1" and "3.5" are
    // both refused.
    const QString option = QStringLiteral("--virgin-points");
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return {};
    if (arguments.lastIndexOf(option) != at)
        return option + QStringLiteral(" given twice");
    if (at + 1 >= arguments.size())
        return option + QStringLiteral(" needs a value");
    bool ok = false;
    virginPoints = arguments[at + 1].toInt(&ok);
    if (!ok || virginPoints < 2)
        return option + QStringLiteral(" needs a whole number of at least 2, not '%1'").arg(arguments[at + 1]);
    // Removes the option and its value so that parseFitArgs sees only the arguments the fit
    // command shares.
    arguments.remove(at, 2);
    return {};
}

} // namespace

// virginPoints starts at the EvaluationOptions default, so that default is used when the option is
// absent.
int runEvaluateCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QStringList rest = arguments;
    int virginPoints = EvaluationOptions{}.virginPoints;
    QString error = takeVirginPoints(rest, virginPoints);
    // When takeVirginPoints has already failed, parsing is skipped. The empty FitArgsResult has no
    // args, so the branch below reports the virgin-points error instead of a parse error.
    const FitArgsResult parsed = error.isEmpty() ? parseFitArgs(rest) : FitArgsResult{};
    if (!parsed.args)
        return fail(err, kBadArguments,
                    (error.isEmpty() ? parsed.error : error) + QStringLiteral("; usage: ") + QLatin1String(kEvaluateUsage));
    const FitArgs& args = *parsed.args;
    // The callback captures by reference; args, virginPoints, out and err all outlive the
    // runTextCommand call.
    return runTextCommand(args, args.out, pointTables(), err, [&](BatchProject& project, OutputFile* file, int32_t& id) {
        return evaluateAndWrite(args, virginPoints, project, file, id, out, err);
    });
}

} // namespace talur::batch
