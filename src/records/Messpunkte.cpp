/*
 * Reads the measured points of one record from table V1, in NR order, as Messpunkt values. A
 * project without the table is treated as one without points. The existence check and the creation
 * both go through OptionalTable with the name V1.
 */
#include "records/Messpunkte.h"

#include "platform/core/Database.h"
#include "records/OptionalTable.h"

#include <cmath>
#include <limits>

namespace talur {

namespace {

const QString kTabelle = QStringLiteral("V1");

} // namespace

bool messpunkteTabelleVorhanden(Connection& cnn) {
    return optionalTableExists(cnn, kTabelle);
}

void messpunkteTabelleAnlegen(Connection& cnn) {
    optionalTableCreate(cnn, kTabelle);
}

std::vector<Messpunkt> messpunkteLesen(Connection& cnn, int32_t id, Messluecken luecken) {
    std::vector<Messpunkt> punkte;
    if (!messpunkteTabelleVorhanden(cnn))
        return punkte;
    Recordset rs;
    rs.open(QStringLiteral("SELECT [SIG],[EPS],[AST] FROM [V1] WHERE [ID]=%1 ORDER BY [NR]").arg(id), cnn);
    // A null or empty SIG or EPS becomes NaN. That NaN lets the Auslassen filter drop the row, and
    // it marks the gap for AlsNaN callers.
    const auto zahl = [&rs](int feld) {
        const Variant v = rs.value(feld);
        return v.isNull() || v.isEmpty() ? std::numeric_limits<float>::quiet_NaN() : v.toSingle();
    };
    for (; !rs.eof(); rs.moveNext()) {
        // A null AST counts as first loading, and any nonzero value becomes 1.
        const Messpunkt p{zahl(0), zahl(1), rs.isNull(2) ? int16_t{0} : int16_t(rs.value(2).toInt32() != 0)};
        if (luecken == Messluecken::Auslassen && !(std::isfinite(p.sig) && std::isfinite(p.eps)))
            continue;
        punkte.push_back(p);
    }
    rs.close();
    return punkte;
}

} // namespace talur
