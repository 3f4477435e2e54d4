#include "records/Messpunkte.h"

#include "platform/core/Database.h"
#include "records/DbSchema.h"

#include <QRegularExpression>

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

std::vector<Messpunkt> messpunkteLesen(Connection& cnn, int32_t id) {
    std::vector<Messpunkt> punkte;
    if (!messpunkteTabelleVorhanden(cnn))
        return punkte;
    Recordset rs;
    rs.open(QStringLiteral("SELECT [SIG],[EPS],[AST] FROM [V1] WHERE [ID]=%1 ORDER BY [NR]").arg(id), cnn);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull(0) || rs.isNull(1))
            continue;
        punkte.push_back({rs.value(0).toSingle(), rs.value(1).toSingle(),
                          rs.isNull(2) ? int16_t{0} : rs.value(2).toInt16()});
    }
    return punkte;
}

} // namespace talur
