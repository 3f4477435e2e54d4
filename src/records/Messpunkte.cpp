#include "records/Messpunkte.h"

#include "platform/core/Database.h"
#include "records/DbSchema.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace talur {

namespace {

const QString kTabelle = QStringLiteral("V1");

// The schema's own statements for V1, made idempotent, so the table matches the empty database.
QStringList anlegeAnweisungen() {
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+(TABLE|INDEX)\s+\[(\w+)\](\s+ON\s+\[(\w+)\])?)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const QString& statement : DbSchema::statements(DbKind::Project)) {
        const auto match = create.match(statement);
        if (!match.hasMatch())
            continue;
        const bool table = match.captured(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
        const QString owner = table ? match.captured(2) : match.captured(4);
        if (owner.compare(kTabelle, Qt::CaseInsensitive) != 0)
            continue;
        QString idempotent = statement;
        idempotent.insert(match.capturedEnd(1), QStringLiteral(" IF NOT EXISTS"));
        result << idempotent;
    }
    return result;
}

} // namespace

bool messpunkteTabelleVorhanden(Connection& cnn) {
    return cnn.hasTable(kTabelle);
}

void messpunkteTabelleAnlegen(Connection& cnn) {
    for (const QString& statement : anlegeAnweisungen())
        cnn.execute(statement);
}

std::vector<Messpunkt> messpunkteLesen(Connection& cnn, int32_t id, Messluecken luecken) {
    std::vector<Messpunkt> punkte;
    if (!messpunkteTabelleVorhanden(cnn))
        return punkte;
    Recordset rs;
    rs.open(QStringLiteral("SELECT [SIG],[EPS],[AST] FROM [V1] WHERE [ID]=%1 ORDER BY [NR]").arg(id), cnn);
    const auto zahl = [&rs](int feld) {
        const Variant v = rs.value(feld);
        return v.isNull() || v.isEmpty() ? std::numeric_limits<float>::quiet_NaN() : v.toSingle();
    };
    for (; !rs.eof(); rs.moveNext()) {
        const Messpunkt p{zahl(0), zahl(1), rs.isNull(2) ? int16_t{0} : int16_t(rs.value(2).toInt32() != 0)};
        if (luecken == Messluecken::Auslassen && !(std::isfinite(p.sig) && std::isfinite(p.eps)))
            continue;
        punkte.push_back(p);
    }
    rs.close();
    return punkte;
}

} // namespace talur
