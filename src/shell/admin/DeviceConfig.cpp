/*
 * Turns a JSON description of a device's import layout into a DeviceConfig and stores it in the
 * presets database: one TALUR_VE1 row per configuration and one TALUR_VE2 row per quantity.
 * fromJson checks keys, types and ranges and throws a RunError on the first fault, before anything
 * is written. store then rewrites the configuration with the same AKVK under its old IDK, or adds
 * it under a new one, with all its statements run inside one Transaktion.
 */
#include "shell/admin/DeviceConfig.h"

#include "input/FlxDevice.h"
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "records/DbCheck.h"
#include "records/Transaktion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>

namespace talur {

namespace {

[[noreturn]] void refuse(const QString& what) {
    throw RunError(err::InvalidPropertyValue, QStringLiteral("device description: ") + what);
}

void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    for (const QString& key : o.keys())
        if (!allowed.contains(key))
            refuse(QStringLiteral("unknown key \"") + key + QStringLiteral("\"") + where);
}

// An absent or null key gives an empty text. A whole number such as 3.0 is taken as its text "3",
// so counts may be written unquoted in the JSON. Values such as 2.5, booleans or arrays are
// refused.
QString text(const QJsonObject& o, const QString& key, const QString& where = {}) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isString())
        return v.toString();
    if (v.isDouble() && v.toDouble() == std::trunc(v.toDouble()))
        return QString::number(qint64(v.toDouble()));
    refuse(QStringLiteral("\"") + key + QStringLiteral("\" must be a text") + where);
}

// The -1e300 default puts any non-number below every min. The isDouble test refuses it as well.
// Fractions are refused: 2.5 fails the trunc test.
int whole(const QJsonObject& o, const QString& key, int min, int max, const QString& where = {}) {
    const QJsonValue v = o.value(key);
    const double d = v.toDouble(-1e300);
    if (!v.isDouble() || d != std::trunc(d) || d < min || d > max)
        refuse(QStringLiteral("\"") + key + QStringLiteral("\" must be a whole number from ") +
               QString::number(min) + QStringLiteral(" to ") + QString::number(max) + where);
    return int(d);
}

// std::to_chars writes the shortest text that reads back as the same double, always with '.'
// whatever the locale. For example, 0.1 gives "0.1".
QString numberLiteral(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

// Empty optional texts are stored as NULL, not as ''. AKVK and SPALTE never reach here empty, so
// they go through sqlLiteral directly.
QString literal(const QString& s) {
    return s.isEmpty() ? QStringLiteral("NULL") : sqlLiteral(s);
}

} // namespace

DeviceConfig DeviceConfig::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(error.errorString() + QStringLiteral(" at offset ") + QString::number(error.offset));
    if (!doc.isObject())
        refuse(QStringLiteral("the description must be one JSON object"));
    const QJsonObject o = doc.object();
    // Any key outside this list is refused, so a misspelt key fails instead of being silently
    // dropped.
    checkKeys(o, {"AKVK", "ZL", "DATUM", "UHRZEIT", "KENZ1NR", "KENZ1KZ", "TZS", "TZZ", "quantities"},
              QString());
    DeviceConfig c;
    c.AKVK = text(o, QStringLiteral("AKVK")).trimmed();
    if (c.AKVK.isEmpty())
        refuse(QStringLiteral("\"AKVK\" (the name of the configuration) is missing"));
    // ZL also bounds each quantity's POSITION at 647. With ZL 4, positions 0 to 3 are allowed.
    c.ZL = whole(o, QStringLiteral("ZL"), 1, 32767);
    c.DATUM = text(o, QStringLiteral("DATUM"));
    c.UHRZEIT = text(o, QStringLiteral("UHRZEIT"));
    c.KENZ1NR = text(o, QStringLiteral("KENZ1NR"));
    c.KENZ1KZ = text(o, QStringLiteral("KENZ1KZ"));
    c.TZS = text(o, QStringLiteral("TZS"));
    c.TZZ = text(o, QStringLiteral("TZZ"));
    if (!c.KENZ1NR.isEmpty()) {
        bool ok = false;
        // KENZ1NR stays a text but must read as a non-negative integer after trimming. " 2 "
        // passes; "-1" and "x" are refused.
        if (c.KENZ1NR.trimmed().toInt(&ok) < 0 || !ok)
            refuse(QStringLiteral("\"KENZ1NR\" must be a whole number of header lines"));
    }
    // The layout as the grid's import will see it, with "<BLANK>" and "<TAB>" replaced.
    FlxDevice asRead;
    asRead.TZS = flxSeparator(c.TZS);
    asRead.TZZ = flxSeparator(c.TZZ);
    // The check runs on the separators as the import will read them, so "<BLANK>" and "<TAB>"
    // count as given.
    if (asRead.layout() == FlxLayout::ValuePerLine && c.ZL < 2)
        refuse(QStringLiteral("\"ZL\" must be at least 2 for one value per line (no \"TZS\")"));
    // A missing or non-array "quantities" becomes an empty array here and is then refused as
    // empty.
    const QJsonArray list = o.value(QStringLiteral("quantities")).toArray();
    if (list.isEmpty())
        refuse(QStringLiteral("\"quantities\" must list at least one quantity"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral(" in quantity ") + QString::number(i + 1);
        if (!list[i].isObject())
            refuse(QStringLiteral("every quantity must be an object") + where);
        const QJsonObject q = list[i].toObject();
        checkKeys(q, {"SPALTE", "POSITION", "PRAEFIX", "SUFFIX", "FAKTOR", "FORMAT"}, where);
        DeviceQuantity d;
        d.SPALTE = text(q, QStringLiteral("SPALTE"), where);
        if (d.SPALTE.isEmpty())
            refuse(QStringLiteral("\"SPALTE\" is missing") + where);
        d.POSITION = whole(q, QStringLiteral("POSITION"), 0, c.ZL - 1, where);
        d.PRAEFIX = text(q, QStringLiteral("PRAEFIX"), where);
        d.SUFFIX = text(q, QStringLiteral("SUFFIX"), where);
        d.FORMAT = text(q, QStringLiteral("FORMAT"), where);
        // FAKTOR is optional. Without it, d.FAKTOR keeps the default of DeviceQuantity. A value
        // that is present must be a finite number.
        if (q.contains(QStringLiteral("FAKTOR"))) {
            const QJsonValue f = q.value(QStringLiteral("FAKTOR"));
            if (!f.isDouble() || !std::isfinite(f.toDouble()))
                refuse(QStringLiteral("\"FAKTOR\" must be a number") + where);
            d.FAKTOR = f.toDouble();
        }
        c.quantities.push_back(d);
    }
    return c;
}

int DeviceConfig::store(const QString& presetsPath) const {
    // The presets file is checked before it is opened, in the same way StartUp checks it.
    DbCheck::require(presetsPath, DbKind::Presets, 3);
    Connection cnn;
    cnn.open(presetsPath);
    // The deletes and inserts below are committed together at the end.
    Transaktion t(cnn);
    Recordset rs;
    rs.open(QStringLiteral("SELECT [IDK] FROM [TALUR_VE1] WHERE [AKVK]=") + sqlLiteral(AKVK), cnn);
    // An AKVK that is already stored keeps its IDK. A new one gets the largest IDK plus one, or 1
    // in an empty table. For example, IDKs 1, 2 and 5 give 6.
    int idk = 0;
    if (!rs.eof()) {
        idk = rs.value(0).toInt32();
    } else {
        Recordset max;
        max.open(QStringLiteral("SELECT [IDK] FROM [TALUR_VE1] ORDER BY [IDK] DESC"), cnn);
        idk = max.eof() ? 1 : max.value(0).toInt32() + 1;
    }
    rs.close();
    const QString key = QString::number(idk);
    // The quantity rows go first, then the header row, and both are written again. Quantities that
    // are no longer listed do not survive.
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE2] WHERE [IDK]=") + key);
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE1] WHERE [IDK]=") + key);
    cnn.execute(
        QStringLiteral("INSERT INTO [TALUR_VE1] ([IDK],[AKVK],[ZL],[DATUM],[UHRZEIT],[KENZ1NR],[KENZ1KZ],"
                       "[TZS],[TZZ]) VALUES (") +
        key + QLatin1Char(',') + sqlLiteral(AKVK) + QLatin1Char(',') + QString::number(ZL) +
        QLatin1Char(',') + literal(DATUM) + QLatin1Char(',') + literal(UHRZEIT) + QLatin1Char(',') +
        literal(KENZ1NR) + QLatin1Char(',') + literal(KENZ1KZ) + QLatin1Char(',') + literal(TZS) +
        QLatin1Char(',') + literal(TZZ) + QLatin1Char(')'));
    // MNR numbers the quantities 1, 2, … in the order of the JSON list.
    int mnr = 1;
    for (const DeviceQuantity& q : quantities)
        cnn.execute(
            QStringLiteral("INSERT INTO [TALUR_VE2] ([IDK],[MNR],[SPALTE],[POSITION],[PRAEFIX],[SUFFIX],"
                           "[FAKTOR],[FORMAT]) VALUES (") +
            key + QLatin1Char(',') + QString::number(mnr++) + QLatin1Char(',') + sqlLiteral(q.SPALTE) +
            QLatin1Char(',') + QString::number(q.POSITION) + QLatin1Char(',') + literal(q.PRAEFIX) +
            QLatin1Char(',') + literal(q.SUFFIX) + QLatin1Char(',') + numberLiteral(q.FAKTOR) +
            QLatin1Char(',') + literal(q.FORMAT) + QLatin1Char(')'));
    t.commit();
    cnn.close();
    return idk;
}

} // namespace talur
