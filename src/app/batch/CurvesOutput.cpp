/*
 * Turns a RecordCurves result into text for the curves command. curvesJson builds one JSON object
 * through a JsonWriter: the record's identity, then the compression series and branches, then the
 * Mohr series and Coulomb lines, then the messages and failures. curvesCsv builds a grid table
 * followed by one block per branch. Both read the optional compression and Mohr results through
 * plain pointers that are null when absent, so a missing part becomes JSON null or an empty CSV
 * cell rather than a missing key. The order of keys in the JSON is the order of the calls in
 * curvesJson.
 */
#include "app/batch/CurvesOutput.h"

#include "app/batch/JsonWriter.h"

namespace talur::batch {

namespace {

// toStdString gives UTF-8, which JsonWriter::value copies byte for byte apart from escapes.
std::string utf8(const QString& text) { return text.toStdString(); }

// None breaks out of the switch, so None and any value not matched by a case reach the final
// return and read "none".
const char* stateName(FitState state) {
    switch (state) {
    case FitState::Fitted: return "fitted";
    case FitState::Kept: return "kept";
    case FitState::None: break;
    }
    return "none";
}

const char* anchorName(VoidRatioAnchor anchor) {
    switch (anchor) {
    case VoidRatioAnchor::Grid:
        return "grid";
    case VoidRatioAnchor::Law:
        return "law";
    case VoidRatioAnchor::None:
        break;
    }
    return "none";
}

// A line that was not fitted in this run has no numbers to show.
void writeLine(JsonWriter& json, const CoulombLine& line) {
    json.beginObject();
    json.key("phi");
    // A line in state Kept or None writes null for both phi and c even though the struct holds
    // numbers; only "state" tells the two states apart.
    line.state == FitState::Fitted ? json.value(line.phi) : json.null();
    json.key("c");
    line.state == FitState::Fitted ? json.value(line.c) : json.null();
    json.key("state");
    json.value(std::string(stateName(line.state)));
    json.endObject();
}

// A null series still writes its key, with null as the value, so every key is present in the
// object; an empty vector writes [] instead.
void writeSeries(JsonWriter& json, const char* name, const std::vector<float>* series) {
    json.key(name);
    series ? json.array(*series) : json.null();
}

void writeCompression(JsonWriter& json, const RecordCurves& curves) {
    // The pointer aims into the optional inside curves, so it is valid only while curves is.
    const CompressionResult* c = curves.compression ? &*curves.compression : nullptr;
    writeSeries(json, "SIG", c ? &c->SIG : nullptr);
    writeSeries(json, "EPSN", c ? &c->EPSN : nullptr);
    writeSeries(json, "EPSK", c ? &c->EPSK : nullptr);
    writeSeries(json, "EPSW", c ? &c->EPSW : nullptr);
    // Void ratios that were not computed are null, never a number.
    const bool voidRatios = c && c->hasVoidRatio();
    json.key("EPORA");
    // EPORA and EPOR are null together whenever hasVoidRatio is false, even when the compression
    // result exists.
    voidRatios ? json.value(c->EPORA) : json.null();
    writeSeries(json, "EPOR", voidRatios ? &c->EPOR : nullptr);
    json.key("void_ratio_anchor");
    c ? json.value(std::string(anchorName(c->anchor))) : json.null();

    json.key("branches");
    json.beginArray();
    for (const RecordBranch& b : curves.branches) {
        json.beginObject();
        json.key("row");
        // b.row is zero-based and is written counting from 1, so a stored row 0 reads 1.
        json.value(static_cast<int64_t>(b.row + 1));
        json.key("SIV");
        json.value(b.SIV);
        writeSeries(json, "stress", b.computed ? &b.stress : nullptr);
        writeSeries(json, "strain", b.computed ? &b.strain : nullptr);
        writeSeries(json, "strain_natural", b.computed ? &b.strainNatural : nullptr);
        // void_ratio needs both the branch's computed flag and the grid's void ratios, so a
        // computed branch of a record without void ratios still writes null here.
        writeSeries(json, "void_ratio", b.computed && voidRatios ? &b.voidRatio : nullptr);
        json.endObject();
    }
    json.endArray();

    // Without a recorded stop the key is kept and set to null.
    json.key("stopped_at");
    if (curves.stoppedAt) {
        json.beginObject();
        json.key("SIMAX");
        json.value(curves.stoppedAt->SIMAX);
        json.key("SIV");
        json.value(curves.stoppedAt->SIV);
        json.endObject();
    } else {
        json.null();
    }
}

void writeMohr(JsonWriter& json, const RecordCurves& curves) {
    const MohrResult* m = curves.mohr ? &*curves.mohr : nullptr;
    writeSeries(json, "PHIE", m ? &m->PHIE : nullptr);
    writeSeries(json, "TAUE", m ? &m->TAUE : nullptr);
    writeSeries(json, "PHIR", m ? &m->PHIR : nullptr);
    writeSeries(json, "TAUR", m ? &m->TAUR : nullptr);
    json.key("coulomb");
    if (!m) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("E");
    writeLine(json, m->E);
    json.key("R");
    writeLine(json, m->R);
    json.key("branches");
    json.beginArray();
    // These rows are numbered by position k + 1 in branchLines, not by a stored row as the
    // compression branches are.
    for (std::size_t k = 0; k < m->branchLines.size(); ++k) {
        const CoulombLine& line = m->branchLines[k];
        json.beginObject();
        json.key("row");
        json.value(static_cast<int64_t>(k + 1));
        json.key("SIV");
        // When branchLines is longer than inputs.SIV, SIV reads 0 instead of reading past the end;
        // for example, three lines and two SIV values give SIV 0 for row 3.
        json.value(k < curves.inputs.SIV.size() ? curves.inputs.SIV[k] : 0.0f);
        json.key("phi");
        // Same rule as writeLine, written inline so that row and SIV share the object with phi, c
        // and state.
        line.state == FitState::Fitted ? json.value(line.phi) : json.null();
        json.key("c");
        line.state == FitState::Fitted ? json.value(line.c) : json.null();
        json.key("state");
        json.value(std::string(stateName(line.state)));
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

} // namespace

// Messages are written in the given order and failures in the order of curves.failures; the text
// carries the writer's closing newline.
std::string curvesJson(const RecordCurves& curves, const QStringList& messages) {
    JsonWriter json;
    json.beginObject();
    json.key("record");
    json.beginObject();
    json.key("ID");
    json.value(static_cast<int64_t>(curves.inputs.ID));
    json.key("KEN");
    json.value(utf8(curves.inputs.KEN));
    json.endObject();
    writeCompression(json, curves);
    writeMohr(json, curves);
    json.key("messages");
    json.beginArray();
    for (const QString& text : messages)
        json.value(utf8(text));
    json.endArray();
    json.key("errors");
    json.beginArray();
    for (const CurveFailure& failure : curves.failures) {
        json.beginObject();
        json.key("title");
        json.value(utf8(failure.title));
        json.key("number");
        json.value(static_cast<int64_t>(failure.number));
        json.key("description");
        json.value(utf8(failure.description));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

// The header always has nine columns. The number of rows is the length of SIG, so a record without
// compression gives the header line alone, followed by the branch blocks.
std::string curvesCsv(const RecordCurves& curves) {
    std::string csv = "SIG,EPSN,EPSK,EPSW,EPOR,PHIE,TAUE,PHIR,TAUR\n";
    const CompressionResult* c = curves.compression ? &*curves.compression : nullptr;
    const MohrResult* m = curves.mohr ? &*curves.mohr : nullptr;
    const std::size_t rows = c ? c->SIG.size() : 0;
    // Gives an empty cell for a null series or for an index past its end. For example, with 5 SIG
    // values and 3 PHIE values, rows 4 and 5 have empty PHIE cells.
    auto cell = [](const std::vector<float>* series, std::size_t i) {
        return series && i < series->size() ? formatFloat((*series)[i]) : std::string();
    };
    for (std::size_t i = 0; i < rows; ++i) {
        // EPOR is taken as stored, without the hasVoidRatio test that the JSON applies.
        const std::vector<float>* columns[] = {&c->SIG,          &c->EPSN,          &c->EPSK,
                                               &c->EPSW,         &c->EPOR,          m ? &m->PHIE : nullptr,
                                               m ? &m->TAUE : nullptr, m ? &m->PHIR : nullptr, m ? &m->TAUR : nullptr};
        for (std::size_t col = 0; col < std::size(columns); ++col) {
            if (col > 0)
                csv += ',';
            csv += cell(columns[col], i);
        }
        csv += '\n';
    }
    for (const RecordBranch& b : curves.branches) {
        // Each branch becomes its own block after a blank line: a label line with its row counted
        // from 1 and its SIV, a header line, then one line per stress value.
        csv += "\nbranch,row " + std::to_string(b.row + 1) + ",SIV," + formatFloat(b.SIV) + "\n";
        csv += "stress,strain,strain_natural,void_ratio\n";
        // The number of lines follows stress. Strain, natural strain and void ratio are blank
        // where they are shorter, and b.computed is not consulted here.
        for (std::size_t t = 0; t < b.stress.size(); ++t)
            csv += formatFloat(b.stress[t]) + ',' + cell(&b.strain, t) + ',' + cell(&b.strainNatural, t) + ',' +
                   cell(&b.voidRatio, t) + '\n';
    }
    return csv;
}

} // namespace talur::batch
