/*
 * Fits a record's compression parameters, and its friction laws where shear points exist, to its
 * measured points, then turns the result into table rows, quality texts and input form values.
 * parameterAnpassen reads the record's inputs, measured points and shear points into one
 * Anpassung. anpassungsZeilen, scherZeilen, scherGuete and anpassungsGuete only read that
 * Anpassung for display, and inFormularUebernehmen writes its fitted values into the input form.
 * Two field tables pair each form column with its input member and its fit result through member
 * pointers, so the display rows and the form writes follow the same order.
 */
#include "shell/ParameterAnpassung.h"

#include "curves/CurveError.h"
#include "curves/io/RecordInputs.h"
#include "curves/io/ShearPoints.h"
#include "input/mdiEINGABE.h"
#include "platform/core/Database.h"
#include "platform/core/NumberFormat.h"
#include "records/Messpunkte.h"
#include "records/RunContext.h"

#include <QLineEdit>
#include <cmath>

namespace talur {

namespace {

// The record's measured points in row order, rows without a number kept so that the fit names them.
std::vector<MeasuredPoint> punkteLesen(Connection& cnnX, int32_t id) {
    std::vector<MeasuredPoint> points;
    // Gaps come through as NaN rather than being dropped, so the point list keeps the table's row
    // positions and the fit can name the rows it rejects.
    for (const Messpunkt& p : messpunkteLesen(cnnX, id, Messluecken::AlsNaN))
        points.push_back({p.sig, p.eps, p.ast});
    return points;
}

// One stiffness field: its form column, its label, its member in the compression input and in the
// fitted parameters, the result member in a branch fit, and whether it belongs to the unloading
// branch rather than first loading.
struct Feld {
    const char* name;
    const char* beschriftung; // as the input form labels the field: a, c', c in the rows E_s,1 and E_s,2
    float CompressionInput::*wert;
    FittedValue BranchFit::*ergebnis;
    bool entlastung;
};

// Both branches share the a, c′ and c result members, and entlastung picks which branch fit they
// are read from, so A2 reads unloading.a while A1 reads firstLoading.a.
const Feld kFelder[] = {
    {"A1", "a₁ [MN/m²]", &CompressionInput::A1, &BranchFit::a, false},
    {"C1S", "c′₁ [-]", &CompressionInput::C1S, &BranchFit::cS, false},
    {"C1", "c₁ [-]", &CompressionInput::C1, &BranchFit::c, false},
    {"A2", "a₂ [MN/m²]", &CompressionInput::A2, &BranchFit::a, true},
    {"C2S", "c′₂ [-]", &CompressionInput::C2S, &BranchFit::cS, true},
    {"C2", "c₂ [-]", &CompressionInput::C2, &BranchFit::c, true},
};

// As the input form labels the fields of φ and φ_r.
struct ScherFeld {
    const char* name;
    const char* beschriftung;
    float MohrInput::*wert;
    FittedValue FrictionLawFit::*ergebnis;
    bool rest;
};

// rest picks the residual law over the peak law, and the table has no residual b row, so B only
// ever comes from the peak fit.
const ScherFeld kScherFelder[] = {
    {"A", "φ: a [°]", &MohrInput::A, &FrictionLawFit::a, false},
    {"B", "φ: b [°]", &MohrInput::B, &FrictionLawFit::b, false},
    {"C", "φ: c [°]", &MohrInput::C, &FrictionLawFit::c, false},
    {"AR", "φᵣ: aᵣ [°]", &MohrInput::AR, &FrictionLawFit::a, true},
    {"CR", "φᵣ: cᵣ [°]", &MohrInput::CR, &FrictionLawFit::c, true},
};

// Noise-free points give errors far below the digits shown; "0,0" would read as not computed.
QString standardfehlerText(double se) {
    // An error below 0.00005 would round to zero at four decimals, so 0.00002, for example, is
    // shown as "< " followed by 0.0001 in four decimals.
    if (se < 0.00005)
        return QStringLiteral("< ") + formatNumber(0.0001, QStringLiteral("0.0000"));
    return formatNumber(se, QStringLiteral("0.0###"));
}

// One row: "-" for new value and error where the value was not fitted.
AnpassungsZeile zeile(const char* name, const char* beschriftung, float alt, const FittedValue& v, bool neu,
                      float neuerWert) {
    // A value counts as new only when both its branch or law and the value itself were fitted, and
    // the error column also needs a standard error.
    neu = neu && v.fitted;
    return {QString::fromLatin1(name), QString::fromUtf8(beschriftung), formatGeneralSingle(alt),
            neu ? formatGeneralSingle(neuerWert) : QStringLiteral("-"),
            neu && v.standardError ? standardfehlerText(*v.standardError) : QStringLiteral("-")};
}

void feldSetzen(mdiEINGABE& form, const char* spalte, float wert) {
    // Sets every e2 field whose column matches and which has a text control; a column that matches
    // nothing leaves the form as it was.
    for (const EingabeFelder::Feld& feld : form.felder().e2)
        if (feld.text && feld.spalte == QLatin1String(spalte))
            feld.text->setText(formatGeneralSingle(wert));
}

std::optional<ScherAnpassung> scherAnpassen(const RecordInputs& record, Connection& cnnX, int32_t id) {
    std::vector<ShearPoint> punkte = readShearPoints(cnnX, id);
    // Without shear points there is no shear fit, and the shear rows and shear quality text come
    // out empty.
    if (punkte.empty())
        return std::nullopt;
    ScherAnpassung s;
    s.alt = record.mohr;
    s.fit = fitFrictionLaws(record.mohr, record.compression, punkte);
    s.punkte = std::move(punkte);
    // The curves serve only the preview, so mitKurven is set only when KOMPRESSION succeeds, and a
    // CurveError leaves the fit itself standing.
    try {
        CollectingMessageSink sink;
        s.kurven = KOMPRESSION(record.compression, sink);
        s.mitKurven = s.kurven.hasVoidRatio();
    } catch (const CurveError&) {
        // The fit has said why the peak law needs the curves; the preview then shows the points alone.
    }
    return s;
}

const FrictionLawFit& gesetz(const ScherAnpassung& s, bool rest) { return rest ? s.fit.residual : s.fit.peak; }

} // namespace

// Returns the first active record in KEN order, or nullopt when no row of E1 is active.
std::optional<int32_t> aktiverDatensatz(Connection& cnnX) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"), cnnX);
    std::optional<int32_t> id;
    if (!rs.eof())
        id = rs.value(0).toInt32();
    rs.close();
    return id;
}

Anpassung parameterAnpassen(RunContext& context, int32_t id, bool english) {
    Anpassung a;
    a.id = id;
    RecordInputs record;
    // A record that cannot be loaded yields only id and fehler; every other field keeps its
    // default.
    if (loadRecordInputs(context, id, record) != LoadStatus::Loaded) {
        a.fehler = english ? QStringLiteral("The record's parameters cannot be read.")
                           : QStringLiteral("Die Parameter des Datensatzes können nicht gelesen werden.");
        return a;
    }
    a.KEN = record.KEN;
    a.alt = record.compression;
    a.punkte = punkteLesen(context.cnnX, id);
    a.fit = fitParameters(record.compression, a.punkte);
    // The stiffness error text is kept even when the shear fit succeeds, so that anpassungsGuete
    // can still show it.
    if (!a.fit.ok())
        a.steifeFehler = QString::fromStdString(fitErrorText(a.fit.error, !english));
    a.scher = scherAnpassen(record, context.cnnX, id);
    // The result is usable when either fit gave something. Only when both fail does fehler become
    // the stiffness error followed by one line each for the peak law and the residual law.
    if (a.fit.ok() || (a.scher && a.scher->fit.anyFitted()))
        return a;
    a.fehler = a.steifeFehler;
    if (a.scher)
        for (const FrictionLawFit* law : {&a.scher->fit.peak, &a.scher->fit.residual})
            a.fehler += QLatin1Char('\n') +
                        QString::fromStdString(frictionFitErrorText(
                            *law, law == &a.scher->fit.peak ? ShearKind::Peak : ShearKind::Residual, !english));
    return a;
}

QList<AnpassungsZeile> anpassungsZeilen(const Anpassung& a) {
    QList<AnpassungsZeile> zeilen;
    for (const Feld& f : kFelder) {
        // The old value comes from the record's input and the new one from fit.parameters, and a
        // branch that was not fitted turns the whole row into "-" entries.
        const BranchFit& ast = f.entlastung ? a.fit.unloading : a.fit.firstLoading;
        zeilen.push_back(zeile(f.name, f.beschriftung, a.alt.*f.wert, ast.*f.ergebnis, ast.fitted,
                               a.fit.parameters.*f.wert));
    }
    return zeilen;
}

QList<AnpassungsZeile> scherZeilen(const Anpassung& a) {
    QList<AnpassungsZeile> zeilen;
    if (!a.scher)
        return zeilen;
    for (const ScherFeld& f : kScherFelder) {
        const FrictionLawFit& law = gesetz(*a.scher, f.rest);
        zeilen.push_back(zeile(f.name, f.beschriftung, a.scher->alt.*f.wert, law.*f.ergebnis, law.fitted,
                               a.scher->fit.parameters.*f.wert));
    }
    return zeilen;
}

QString scherGuete(const Anpassung& a, bool english) {
    if (!a.scher)
        return {};
    QStringList zeilen;
    // Peak comes first, then residual; a law that was not fitted gives its error text as its line
    // instead of the RMS summary.
    for (const bool rest : {false, true}) {
        const FrictionLawFit& law = gesetz(*a.scher, rest);
        if (!law.fitted) {
            zeilen << QString::fromStdString(
                frictionFitErrorText(law, rest ? ShearKind::Residual : ShearKind::Peak, !english));
            continue;
        }
        const QString name = english ? (rest ? QStringLiteral("Residual strength") : QStringLiteral("Peak strength"))
                                     : (rest ? QStringLiteral("Restscherfestigkeit")
                                             : QStringLiteral("Spitzenscherfestigkeit"));
        QString text = name + QStringLiteral(": RMS ") + formatNumber(law.rms, QStringLiteral("0.00")) +
                       QStringLiteral(" kN/m², ") + QString::number(law.rows.size()) +
                       (english ? QStringLiteral(" points") : QStringLiteral(" Punkte"));
        // bHeld adds the note that b was kept because it could not be told apart from c.
        if (law.bHeld)
            text += english ? QStringLiteral(", b kept (not to be told apart from c)")
                            : QStringLiteral(", b beibehalten (von c nicht zu unterscheiden)");
        zeilen << text;
    }
    return zeilen.join(QLatin1Char('\n'));
}

QString anpassungsGuete(const Anpassung& a, bool english) {
    // Without a stiffness fit the whole text is the stiffness error, even when the shear fit
    // worked.
    if (!a.fit.ok())
        return a.steifeFehler;
    const auto zeile = [&](const BranchFit& ast, const QString& name) {
        if (!ast.fitted)
            return name + (english ? QStringLiteral(": no points") : QStringLiteral(": keine Punkte"));
        return name + QStringLiteral(": RMS ") + formatNumber(ast.rms, QStringLiteral("0.000")) +
               QStringLiteral(" %, ") + QString::number(ast.points) +
               (english ? QStringLiteral(" points") : QStringLiteral(" Punkte"));
    };
    return zeile(a.fit.firstLoading, english ? QStringLiteral("First loading") : QStringLiteral("Erstbelastung")) +
           QLatin1Char('\n') +
           zeile(a.fit.unloading,
                 english ? QStringLiteral("Unloading/reloading") : QStringLiteral("Ent-/Wiederbelastung"));
}

void inFormularUebernehmen(const Anpassung& a, mdiEINGABE& form) {
    for (const Feld& f : kFelder) {
        const BranchFit& ast = f.entlastung ? a.fit.unloading : a.fit.firstLoading;
        // Only values fitted both as a branch and on their own overwrite form fields, so the
        // others keep what the form held.
        if (ast.fitted && (ast.*f.ergebnis).fitted)
            feldSetzen(form, f.name, a.fit.parameters.*f.wert);
    }
    if (!a.scher)
        return;
    for (const ScherFeld& f : kScherFelder) {
        const FrictionLawFit& law = gesetz(*a.scher, f.rest);
        if (law.fitted && (law.*f.ergebnis).fitted)
            feldSetzen(form, f.name, a.scher->fit.parameters.*f.wert);
    }
}

} // namespace talur
