/*
 * Writes a record's shear evaluation as one JSON object under the key "shear": every shear point
 * with its position, stresses and kind, then a "coulomb" object and a "friction_law" object, each
 * holding a peak and a residual entry. The helpers only add keys and values to the caller's
 * JsonWriter, so the caller must have an object open where "shear" goes. A value that was not
 * fitted is written as null, not as the placeholder it was passed.
 */
#include "app/batch/ShearJson.h"

#include "app/batch/JsonWriter.h"

namespace talur::batch {

namespace {

const char* kindName(ShearKind kind) { return kind == ShearKind::Peak ? "peak" : "residual"; }

void writeRows(JsonWriter& json, const char* name, const std::vector<std::size_t>& rows) {
    json.key(name);
    json.rows(rows);
}

void writeNumberOrNull(JsonWriter& json, const char* name, bool present, double value) {
    json.key(name);
    // The callers pass 0.0 as a placeholder when there is no value; `present` decides, so a
    // missing value is written as null, never as a false zero. Present values are narrowed to
    // float before writing.
    present ? json.value(static_cast<float>(value)) : json.null();
}

void writeReason(JsonWriter& json, const std::string& reason) {
    json.key("reason");
    json.textOrNull(reason);
}

void writeCoulomb(JsonWriter& json, ShearKind kind, const CoulombEstimate& fit) {
    json.key(kindName(kind));
    json.beginObject();
    // value_or(0.0) only fills the argument: with fitted() false both c and phi become null.
    writeNumberOrNull(json, "c", fit.fitted(), fit.c.value_or(0.0));
    writeNumberOrNull(json, "phi", fit.fitted(), fit.phi.value_or(0.0));
    writeNumberOrNull(json, "c_error", fit.fitted(), fit.cError);
    writeNumberOrNull(json, "phi_error", fit.fitted(), fit.phiError);
    writeRows(json, "rows", fit.rows);
    // A fitted line gets an empty reason; an unfitted one carries the fit's own explanation.
    writeReason(json, fit.fitted() ? std::string() : fit.reason);
    json.endObject();
}

// One parameter of a law: the value and its standard error where fitted, null where not (b held: the
// record's value and a null error).
void writeParameter(JsonWriter& json, const std::string& name, const FrictionLawFit& fit, const FittedValue& v) {
    const bool shown = fit.fitted;
    writeNumberOrNull(json, name.c_str(), shown, v.value);
    const std::string error = name + "_error";
    writeNumberOrNull(json, error.c_str(), shown && v.standardError.has_value(), v.standardError.value_or(0.0));
}

void writeLaw(JsonWriter& json, ShearKind kind, const FrictionLawFit& fit) {
    const bool peak = kind == ShearKind::Peak;
    json.key(kindName(kind));
    json.beginObject();
    // Peak laws use the names A, B and C; residual laws use AR and CR and write no B and no
    // b_held.
    writeParameter(json, peak ? "A" : "AR", fit, fit.a);
    if (peak) {
        writeParameter(json, "B", fit, fit.b);
        json.key("b_held");
        json.value(fit.bHeld);
    }
    writeParameter(json, peak ? "C" : "CR", fit, fit.c);
    writeNumberOrNull(json, "rms", fit.fitted, fit.rms);
    writeRows(json, "rows", fit.rows);
    writeRows(json, "left_out", fit.leftOut);
    writeReason(json, frictionFitErrorText(fit, kind, false));
    json.endObject();
}

} // namespace

void writeShear(JsonWriter& json, const std::vector<ShearPoint>& points, const ShearEvaluation& coulomb,
                const FrictionFitResult& law) {
    json.key("shear");
    json.beginObject();
    json.key("points");
    json.beginArray();
    for (std::size_t row = 0; row < points.size(); ++row) {
        json.beginObject();
        json.key("row");
        // The index into `points`, widened to 64 bits for the writer.
        json.value(static_cast<int64_t>(row));
        json.key("sigma");
        json.value(points[row].sig);
        json.key("tau");
        json.value(points[row].tau);
        json.key("kind");
        json.value(std::string(kindName(points[row].kind)));
        json.endObject();
    }
    json.endArray();
    json.key("coulomb");
    json.beginObject();
    writeCoulomb(json, ShearKind::Peak, coulomb.peak);
    writeCoulomb(json, ShearKind::Residual, coulomb.residual);
    json.endObject();
    json.key("friction_law");
    json.beginObject();
    writeLaw(json, ShearKind::Peak, law.peak);
    writeLaw(json, ShearKind::Residual, law.residual);
    json.endObject();
    // Closes "shear"; the earlier endObject calls closed "coulomb" and "friction_law" in the same
    // nesting order they were opened.
    json.endObject();
}

} // namespace talur::batch
