/*
 * Turns a JSON device description into a DeviceConfig, throwing RunError err::InvalidPropertyValue
 * at the first fault found. fromJson parses the bytes and rejects unknown keys, both at the top
 * and in each quantity. It reads texts through text and bounded integers through whole, appends
 * the quantities in the order given, and then lets check() judge the whole configuration.
 * requireKnownColumns is a separate call that tests each quantity's SPALTE against the import's
 * column keys.
 */
#include "app/admin/DeviceConfig.h"

#include "platform/core/RunError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace talur {

namespace {

// Every fault ends here, prefixed with "device description: ". Because it is noreturn, text may
// end without a return after calling it.
[[noreturn]] void refuse(const QString& what) {
    throw RunError(err::InvalidPropertyValue, QStringLiteral("device description: ") + what);
}

// where is appended to the message, e.g. " in quantity 2", so a stray key names the quantity it
// sits in.
void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    for (const QString& key : o.keys())
        if (!allowed.contains(key))
            refuse(QStringLiteral("unknown key \"") + key + QStringLiteral("\"") + where);
}

// A missing or null key gives empty text. A JSON number such as 4 becomes "4", so numeric
// identifiers may be written unquoted.
QString text(const QJsonObject& o, const QString& key, const QString& where = {}) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isString())
        return v.toString();
    // A whole number is taken as its digits while a double holds every digit of it.
    if (v.isDouble() && v.toDouble() == std::trunc(v.toDouble()) && std::abs(v.toDouble()) <= 9007199254740992.0)
        return QString::number(qint64(v.toDouble()));
    // Anything else fails here: true, an array, 1.5, or a whole number beyond 2^53.
    refuse(QStringLiteral("\"") + key + QStringLiteral("\" must be a text") + where);
}

int whole(const QJsonObject& o, const QString& key, int min, int max, const QString& where = {}) {
    const QJsonValue v = o.value(key);
    const double d = v.toDouble(-1e300);
    // Missing keys and non-numbers fail the isDouble test. A fraction such as 2.5 or a value
    // outside min..max fails as well, e.g. ZL 0 against 1..32767.
    if (!v.isDouble() || d != std::trunc(d) || d < min || d > max)
        refuse(QStringLiteral("\"") + key + QStringLiteral("\" must be a whole number from ") +
               QString::number(min) + QStringLiteral(" to ") + QString::number(max) + where);
    return int(d);
}

} // namespace

// Quantities are numbered from 1 in the fault text, so a bad quantity at index 0 is reported as
// quantity 1.
void DeviceConfig::requireKnownColumns() const {
    // A quantity whose column the import does not fill would be read and thrown away.
    for (size_t i = 0; i < quantities.size(); ++i)
        if (!FlxDeviceConfig::spaltenSchluessel().contains(quantities[i].SPALTE))
            refuse(FlxDeviceFault{FlxDeviceFault::Kind::UnknownColumn, QStringLiteral("SPALTE"), int(i) + 1}.text(1));
}

DeviceConfig DeviceConfig::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(error.errorString() + QStringLiteral(" at offset ") + QString::number(error.offset));
    if (!doc.isObject())
        refuse(QStringLiteral("the description must be one JSON object"));
    const QJsonObject o = doc.object();
    checkKeys(o, {"AKVK", "ZL", "DATUM", "UHRZEIT", "KENZ1NR", "KENZ1KZ", "TZS", "TZZ", "quantities"},
              QString());
    DeviceConfig c;
    // Trimmed before the test, so a name made only of blanks counts as missing.
    c.AKVK = text(o, QStringLiteral("AKVK")).trimmed();
    if (c.AKVK.isEmpty())
        refuse(QStringLiteral("\"AKVK\" (the name of the configuration) is missing"));
    c.ZL = whole(o, QStringLiteral("ZL"), 1, 32767);
    c.DATUM = text(o, QStringLiteral("DATUM"));
    c.UHRZEIT = text(o, QStringLiteral("UHRZEIT"));
    c.KENZ1NR = text(o, QStringLiteral("KENZ1NR"));
    c.KENZ1KZ = text(o, QStringLiteral("KENZ1KZ"));
    c.TZS = text(o, QStringLiteral("TZS"));
    c.TZZ = text(o, QStringLiteral("TZZ"));
    // A missing or non-array "quantities" gives an empty array here, so the loop adds nothing.
    const QJsonArray list = o.value(QStringLiteral("quantities")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral(" in quantity ") + QString::number(i + 1);
        if (!list[i].isObject())
            refuse(QStringLiteral("every quantity must be an object") + where);
        const QJsonObject q = list[i].toObject();
        checkKeys(q, {"SPALTE", "POSITION", "PRAEFIX", "SUFFIX", "FAKTOR", "FORMAT"}, where);
        DeviceQuantity d;
        d.SPALTE = text(q, QStringLiteral("SPALTE"), where);
        d.POSITION = whole(q, QStringLiteral("POSITION"), 0, 32767, where);
        d.PRAEFIX = text(q, QStringLiteral("PRAEFIX"), where);
        d.SUFFIX = text(q, QStringLiteral("SUFFIX"), where);
        d.FORMAT = text(q, QStringLiteral("FORMAT"), where);
        // Without FAKTOR the quantity keeps DeviceQuantity's default. With it, a string or null is
        // refused.
        if (q.contains(QStringLiteral("FAKTOR"))) {
            const QJsonValue f = q.value(QStringLiteral("FAKTOR"));
            if (!f.isDouble() || !std::isfinite(f.toDouble()))
                refuse(QStringLiteral("\"FAKTOR\" must be a number") + where);
            d.FAKTOR = f.toDouble();
        }
        c.quantities.push_back(d);
    }
    if (const FlxDeviceFault f = c.check())
        refuse(f.text(1));

    return c;
}

} // namespace talur
