#include "shell/ParameterAnpassung.h"

#include "curves/io/RecordInputs.h"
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
    for (const Messpunkt& p : messpunkteLesen(cnnX, id, Messluecken::AlsNaN))
        points.push_back({p.sig, p.eps, p.ast});
    return points;
}

struct Feld {
    const char* name;
    const char* beschriftung; // as the input form labels the field: a, c', c in the rows E_s,1 and E_s,2
    float CompressionInput::*wert;
    FittedValue BranchFit::*ergebnis;
    bool entlastung;
};

const Feld kFelder[] = {
    {"A1", "a₁ [MN/m²]", &CompressionInput::A1, &BranchFit::a, false},
    {"C1S", "c′₁ [-]", &CompressionInput::C1S, &BranchFit::cS, false},
    {"C1", "c₁ [-]", &CompressionInput::C1, &BranchFit::c, false},
    {"A2", "a₂ [MN/m²]", &CompressionInput::A2, &BranchFit::a, true},
    {"C2S", "c′₂ [-]", &CompressionInput::C2S, &BranchFit::cS, true},
    {"C2", "c₂ [-]", &CompressionInput::C2, &BranchFit::c, true},
};

// Noise-free points give errors far below the digits shown; "0,0" would read as not computed.
QString standardfehlerText(double se) {
    if (se < 0.00005)
        return QStringLiteral("< ") + formatNumber(0.0001, QStringLiteral("0.0000"));
    return formatNumber(se, QStringLiteral("0.0###"));
}

} // namespace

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
    if (loadRecordInputs(context, id, record) != LoadStatus::Loaded) {
        a.fehler = english ? QStringLiteral("The record's parameters cannot be read.")
                           : QStringLiteral("Die Parameter des Datensatzes können nicht gelesen werden.");
        return a;
    }
    a.KEN = record.KEN;
    a.alt = record.compression;
    a.punkte = punkteLesen(context.cnnX, id);
    a.fit = fitParameters(record.compression, a.punkte);
    if (!a.fit.ok())
        a.fehler = QString::fromStdString(fitErrorText(a.fit.error, !english));
    return a;
}

QList<AnpassungsZeile> anpassungsZeilen(const Anpassung& a) {
    QList<AnpassungsZeile> zeilen;
    for (const Feld& f : kFelder) {
        const BranchFit& ast = f.entlastung ? a.fit.unloading : a.fit.firstLoading;
        const FittedValue& v = ast.*f.ergebnis;
        const bool neu = ast.fitted && v.fitted;
        zeilen.push_back({QString::fromLatin1(f.name), QString::fromUtf8(f.beschriftung),
                          formatGeneralSingle(a.alt.*f.wert),
                          neu ? formatGeneralSingle(a.fit.parameters.*f.wert) : QStringLiteral("-"),
                          neu && v.standardError ? standardfehlerText(*v.standardError) : QStringLiteral("-")});
    }
    return zeilen;
}

QString anpassungsGuete(const Anpassung& a, bool english) {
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
        if (!ast.fitted || !(ast.*f.ergebnis).fitted)
            continue;
        for (const EingabeFelder::Feld& feld : form.felder().e2)
            if (feld.text && feld.spalte == QLatin1String(f.name))
                feld.text->setText(formatGeneralSingle(a.fit.parameters.*f.wert));
    }
}

} // namespace talur
