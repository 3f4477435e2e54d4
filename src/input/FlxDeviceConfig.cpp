/*
 * Validates, stores, removes and loads device configurations in the presets tables TALUR_VE1 (one
 * row per configuration) and TALUR_VE2 (one row per quantity, keyed by IDK and MNR). check returns
 * the first fault in a fixed order. store runs check again, waits on another program's lock and
 * checks the database, then in one transaction resolves the key, deletes the rows of that key and
 * inserts new ones. Empty texts go in as NULL and loadAll reads NULL back as empty, so texts other
 * than the trimmed AKVK and SPALTE come back as typed.
 */
#include "input/FlxDeviceConfig.h"

#include "input/FlxDeviceClean.h"
#include "platform/core/Database.h"
#include "platform/core/DbProbe.h"
#include "platform/core/RunError.h"
#include "records/DbCheck.h"
#include "records/Transaktion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace talur {

namespace {

QString quoted(const QString& field) {
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString numberLiteral(double v) {
    char buffer[64];
    // to_chars writes the shortest text that reads back to the same double and ignores the locale,
    // so the SQL always carries a point; 0.001 gives "0.001" and 1e9 gives "1e+09".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

QString literal(const QString& s) {
    // An empty text is stored as NULL rather than as an empty string.
    return s.isEmpty() ? QStringLiteral("NULL") : sqlLiteral(s);
}

QString textOf(const Recordset& rs, const QString& column) {
    // NULL reads as an empty string, which matches what literal writes.
    return rs.isNull(column) ? QString() : rs.value(column).toText();
}

// How long a store waits for another program's lock on the presets database.
constexpr int kBusyWaitMs = 3000;

FlxDeviceFault fault(FlxDeviceFault::Kind kind, const QString& field, int quantity = 0, int min = 0,
                     int max = 0) {
    return FlxDeviceFault{kind, field, quantity, min, max};
}

} // namespace

QString FlxDeviceFault::text(int sprache) const {
    // Any value of sprache other than 1 gives German.
    const bool en = sprache == 1;
    const QString f = quoted(field);
    QString t;
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Missing:
        t = field == QLatin1String("AKVK")
                ? (en ? QStringLiteral("\"AKVK\" (the name of the configuration) is missing")
                      : QStringLiteral("Der Name der Konfiguration (\"AKVK\") fehlt"))
                : (en ? f + QStringLiteral(" is missing") : f + QStringLiteral(" fehlt"));
        break;
    case Kind::Range:
        t = en ? f + QStringLiteral(" must be a whole number from %1 to %2").arg(min).arg(max)
               : f + QStringLiteral(" muss eine ganze Zahl von %1 bis %2 sein").arg(min).arg(max);
        break;
    case Kind::ValuePerLine:
        t = en ? QStringLiteral("\"ZL\" must be at least 2 for one value per line (no \"TZS\")")
               : QStringLiteral("\"ZL\" muss bei einem Wert je Zeile (ohne \"TZS\") mindestens 2 sein");
        break;
    case Kind::HeaderCount:
        t = en ? QStringLiteral("\"KENZ1NR\" must be a whole number of header lines")
               : QStringLiteral("\"KENZ1NR\" muss eine ganze Zahl von Kopfzeilen sein");
        break;
    case Kind::Layout:
        t = field == QLatin1String("DATUM")
                ? (en ? QStringLiteral("\"DATUM\" must hold \"TT\", \"MM\" and \"JJJJ\" or \"JJ\"")
                      : QStringLiteral("\"DATUM\" muss \"TT\", \"MM\" und \"JJJJ\" oder \"JJ\" enthalten"))
                : (en ? QStringLiteral("\"UHRZEIT\" must hold \"hh\", \"mm\" and \"ss\"")
                      : QStringLiteral("\"UHRZEIT\" muss \"hh\", \"mm\" und \"ss\" enthalten"));
        break;
    case Kind::NoQuantity:
        t = en ? QStringLiteral("At least one quantity is needed (\"quantities\")")
               : QStringLiteral("Mindestens eine Messgröße ist nötig");
        break;
    case Kind::Number:
        t = en ? f + QStringLiteral(" must be a number") : f + QStringLiteral(" muss eine Zahl sein");
        break;
    case Kind::Duplicate:
        t = en ? QStringLiteral("Another configuration is already named \"%1\"").arg(field)
               : QStringLiteral("Eine andere Konfiguration heißt schon \"%1\"").arg(field);
        break;
    case Kind::Factor:
        t = en ? f + QStringLiteral(" must be a number from 1e-9 to 1e9 (or the same below zero)")
               : f + QStringLiteral(" muss eine Zahl von 1e-9 bis 1e9 sein (oder ebenso unter null)");
        break;
    case Kind::UnknownColumn:
        t = en ? f + QStringLiteral(" must name a column the import fills: %1").arg(FlxDeviceConfig::spaltenSchluessel().join(QStringLiteral(", ")))
               : f + QStringLiteral(" muss eine Spalte nennen, die der Import füllt: %1").arg(FlxDeviceConfig::spaltenSchluessel().join(QStringLiteral(", ")));
        break;
    case Kind::Character:
        t = en ? f + QStringLiteral(" holds a control character") : f + QStringLiteral(" enthält ein Steuerzeichen");
        break;
    }
    // Quantities count from 1, so 0 adds nothing. Example: a Range fault on POSITION of quantity 2
    // with ZL 3 reads "\"POSITION\" must be a whole number from 0 to 2 in quantity 2."
    if (quantity > 0)
        t += en ? QStringLiteral(" in quantity %1").arg(quantity)
                : QStringLiteral(" (Messgröße %1)").arg(quantity);
    return t + QLatin1Char('.');
}

const QStringList& FlxDeviceConfig::spaltenSchluessel() {
    // The list is built once, on the first call, and shared by every caller.
    static const QStringList keys{QStringLiteral("SIG"), QStringLiteral("EPS"), QStringLiteral("TAU")};
    return keys;
}

namespace {

bool hasControl(const QString& text) {
    // Tab, carriage return and line feed count as control characters as well.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

FlxDeviceFault FlxDeviceConfig::check() const {
    using K = FlxDeviceFault::Kind;
    // The name is trimmed, so a name of blanks only is Missing; store also uses the trimmed name.
    if (AKVK.trimmed().isEmpty())
        return fault(K::Missing, QStringLiteral("AKVK"));
    // Separators are written as "<TAB>" and "<BLANK>"; no text holds a control character.
    const std::pair<const char*, const QString*> texts[] = {{"AKVK", &AKVK},       {"DATUM", &DATUM},
                                                            {"UHRZEIT", &UHRZEIT}, {"KENZ1NR", &KENZ1NR},
                                                            {"KENZ1KZ", &KENZ1KZ}, {"TZS", &TZS},
                                                            {"TZZ", &TZZ}};
    for (const auto& [name, value] : texts)
        if (hasControl(*value))
            return fault(K::Character, QLatin1String(name));
    // 32767 is the largest int16, the type readFlxDevice reads ZL into.
    if (ZL < 1 || ZL > 32767)
        return fault(K::Range, QStringLiteral("ZL"), 0, 1, 32767);
    // The layout as the import will see it, with "<BLANK>" and "<TAB>" replaced.
    FlxDevice asRead;
    asRead.TZS = flxSeparator(TZS);
    asRead.TZZ = flxSeparator(TZZ);
    // Only the one-value-per-line layout needs a cycle of at least two lines; the other layouts
    // accept ZL 1.
    if (asRead.layout() == FlxLayout::ValuePerLine && ZL < 2)
        return fault(K::ValuePerLine, QStringLiteral("ZL"));
    // An empty KENZ1NR is allowed. A non-empty one must pass headerCount, so " 2 " passes while
    // "-1" and "2.5" fail.
    if (!KENZ1NR.isEmpty()) {
        asRead.KENZ1NR = KENZ1NR;
        if (!asRead.headerCount())
            return fault(K::HeaderCount, QStringLiteral("KENZ1NR"));
    }
    // These are the same validity rules the import's cleaner applies: "TT.MM.JJ" passes, but
    // "MM.JJJJ" lacks TT. An empty layout is not checked.
    const FlxDeviceClean layouts(DATUM, UHRZEIT);
    if (!DATUM.isEmpty() && !layouts.dateLayoutValid())
        return fault(K::Layout, QStringLiteral("DATUM"));
    if (!UHRZEIT.isEmpty() && !layouts.timeLayoutValid())
        return fault(K::Layout, QStringLiteral("UHRZEIT"));
    if (quantities.empty())
        return fault(K::NoQuantity, QStringLiteral("quantities"));
    for (size_t i = 0; i < quantities.size(); ++i) {
        const FlxQuantity& q = quantities[i];
        // n counts the quantities from 1, as the fault texts and MNR do.
        const int n = int(i) + 1;
        if (q.SPALTE.trimmed().isEmpty())
            return fault(K::Missing, QStringLiteral("SPALTE"), n);
        for (const auto& [name, value] : {std::pair{"PRAEFIX", &q.PRAEFIX}, std::pair{"SUFFIX", &q.SUFFIX},
                                          std::pair{"FORMAT", &q.FORMAT}})
            if (hasControl(*value))
                return fault(K::Character, QLatin1String(name), n);
        // With ZL 3 only positions 0, 1 and 2 pass, and ZL 1 allows only 0. After this come the
        // factor checks: NaN and infinity fail as Number before the magnitude check, and 0 fails
        // as Factor.
        if (q.POSITION < 0 || q.POSITION > ZL - 1)
            return fault(K::Range, QStringLiteral("POSITION"), n, 0, ZL - 1);
        // The column holds single precision.
        if (!std::isfinite(q.FAKTOR) || std::abs(q.FAKTOR) > std::numeric_limits<float>::max())
            return fault(K::Number, QStringLiteral("FAKTOR"), n);
        // A reading times 0 is no reading, and factors beyond these leave nothing a single can hold.
        if (std::abs(q.FAKTOR) < 1e-9 || std::abs(q.FAKTOR) > 1e9)
            return fault(K::Factor, QStringLiteral("FAKTOR"), n);
    }
    // A default fault has Kind None and converts to false.
    return {};
}

int FlxDeviceConfig::store(const QString& presetsPath, int sprache, SameName sameName) const {
    // The check is repeated here, so an unchecked configuration cannot be stored; the fault's text
    // in the chosen language becomes the RunError message.
    if (const FlxDeviceFault f = check())
        throw RunError(err::InvalidPropertyValue, f.text(sprache));
    // Another program's lock is waited for briefly, then named, not taken for a damaged file.
    if (db::probeRead(presetsPath, kBusyWaitMs).state == db::ReadProbe::State::Busy)
        throw RunError(err::PermissionDenied,
                       sprache == 1 ? QStringLiteral("The presets database %1 is in use by another program; "
                                                     "nothing was stored. Please try again later.")
                                          .arg(presetsPath)
                                    : QStringLiteral("Die Vorgabedatenbank %1 wird von einem anderen Programm "
                                                     "benutzt; es wurde nichts gespeichert. Bitte später erneut "
                                                     "versuchen.")
                                          .arg(presetsPath));
    DbCheck::require(presetsPath, DbKind::Presets, sprache);
    Connection cnn;
    cnn.open(presetsPath);
    // The connection uses the same 3000 ms wait as the probe above.
    cnn.setBusyWait(kBusyWaitMs);
    Transaktion t(cnn);
    // The name is looked up and stored trimmed, so "A1 " and "A1" are the same configuration.
    const QString name = AKVK.trimmed();
    Recordset rs;
    rs.open(QStringLiteral("SELECT [IDK] FROM [TALUR_VE1] WHERE [AKVK]=") + sqlLiteral(name), cnn);
    int idk = IDK;
    // Among rows of the same name, the configuration's own key is skipped. A stored configuration
    // (IDK > 0) refuses any other row of its name. A new one refuses under Refuse; under Replace
    // it takes that row's key, which is the last one read when several rows share the name.
    for (; !rs.eof(); rs.moveNext()) {
        const int other = rs.value(0).toInt32();
        if (other == IDK)
            continue;
        if (IDK > 0 || sameName == SameName::Refuse)
            throw RunError(err::InvalidPropertyValue,
                           fault(FlxDeviceFault::Kind::Duplicate, name).text(sprache));
        idk = other;
    }
    rs.close();
    // If there is still no key, the next key is the highest plus one, or 1 in an empty table. A
    // set IDK is kept even when no row holds it yet.
    if (idk <= 0) {
        Recordset max;
        max.open(QStringLiteral("SELECT [IDK] FROM [TALUR_VE1] ORDER BY [IDK] DESC"), cnn);
        idk = max.eof() ? 1 : max.value(0).toInt32() + 1;
    }
    const QString key = QString::number(idk);
    // The quantities are deleted first, then the configuration row. Both are rewritten whole, so
    // quantities dropped from the list disappear from the table.
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE2] WHERE [IDK]=") + key);
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE1] WHERE [IDK]=") + key);
    cnn.execute(
        QStringLiteral("INSERT INTO [TALUR_VE1] ([IDK],[AKVK],[ZL],[DATUM],[UHRZEIT],[KENZ1NR],[KENZ1KZ],"
                       "[TZS],[TZZ]) VALUES (") +
        key + QLatin1Char(',') + sqlLiteral(name) + QLatin1Char(',') + QString::number(ZL) +
        QLatin1Char(',') + literal(DATUM) + QLatin1Char(',') + literal(UHRZEIT) + QLatin1Char(',') +
        literal(KENZ1NR) + QLatin1Char(',') + literal(KENZ1KZ) + QLatin1Char(',') + literal(TZS) +
        QLatin1Char(',') + literal(TZZ) + QLatin1Char(')'));
    // MNR renumbers the quantities 1, 2, .. in list order, closing any gaps the earlier rows had.
    int mnr = 1;
    // SPALTE is trimmed and FAKTOR goes through numberLiteral; the other texts go in as typed,
    // with empty ones as NULL.
    for (const FlxQuantity& q : quantities)
        cnn.execute(
            QStringLiteral("INSERT INTO [TALUR_VE2] ([IDK],[MNR],[SPALTE],[POSITION],[PRAEFIX],[SUFFIX],"
                           "[FAKTOR],[FORMAT]) VALUES (") +
            key + QLatin1Char(',') + QString::number(mnr++) + QLatin1Char(',') +
            sqlLiteral(q.SPALTE.trimmed()) + QLatin1Char(',') + QString::number(q.POSITION) +
            QLatin1Char(',') + literal(q.PRAEFIX) + QLatin1Char(',') + literal(q.SUFFIX) + QLatin1Char(',') +
            numberLiteral(q.FAKTOR) + QLatin1Char(',') + literal(q.FORMAT) + QLatin1Char(')'));
    // A throw anywhere before this line leaves the transaction uncommitted.
    t.commit();
    cnn.close();
    return idk;
}

// For a key with no rows, both deletes remove nothing.
void FlxDeviceConfig::remove(const QString& presetsPath, int IDK) {
    Connection cnn;
    cnn.open(presetsPath);
    Transaktion t(cnn);
    const QString key = QString::number(IDK);
    // The quantities are deleted before their configuration row, as in store.
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE2] WHERE [IDK]=") + key);
    cnn.execute(QStringLiteral("DELETE FROM [TALUR_VE1] WHERE [IDK]=") + key);
    t.commit();
    cnn.close();
}

std::vector<FlxDeviceConfig> FlxDeviceConfig::loadAll(const QString& presetsPath) {
    Connection cnn;
    // The database is opened read-only, since nothing is written here.
    cnn.openReadOnly(presetsPath);
    std::vector<FlxDeviceConfig> result;
    Recordset ve1;
    // Configurations are sorted by name, and by key within equal names.
    ve1.open(QStringLiteral("SELECT * FROM [TALUR_VE1] ORDER BY [AKVK], [IDK]"), cnn);
    for (; !ve1.eof(); ve1.moveNext()) {
        FlxDeviceConfig c;
        c.IDK = ve1.value(QStringLiteral("IDK")).toInt32();
        c.AKVK = textOf(ve1, QStringLiteral("AKVK"));
        // A NULL ZL reads as 0, which check reports as a Range fault.
        c.ZL = ve1.isNull(QStringLiteral("ZL")) ? 0 : ve1.value(QStringLiteral("ZL")).toInt32();
        c.DATUM = textOf(ve1, QStringLiteral("DATUM"));
        c.UHRZEIT = textOf(ve1, QStringLiteral("UHRZEIT"));
        c.KENZ1NR = textOf(ve1, QStringLiteral("KENZ1NR"));
        c.KENZ1KZ = textOf(ve1, QStringLiteral("KENZ1KZ"));
        c.TZS = textOf(ve1, QStringLiteral("TZS"));
        c.TZZ = textOf(ve1, QStringLiteral("TZZ"));
        Recordset ve2;
        // One query per configuration fetches its quantities in MNR order. Every row is kept, even
        // one with an empty SPALTE; check reports such rows.
        ve2.open(QStringLiteral("SELECT * FROM [TALUR_VE2] WHERE [IDK]=%1 ORDER BY [MNR]").arg(c.IDK), cnn);
        for (; !ve2.eof(); ve2.moveNext()) {
            FlxQuantity q;
            q.SPALTE = textOf(ve2, QStringLiteral("SPALTE"));
            bool ok = false;
            const int p = textOf(ve2, QStringLiteral("POSITION")).trimmed().toInt(&ok);
            // Unlike readFlxDevice, this keeps a negative POSITION as read, so check reports it as
            // a Range fault.
            q.POSITION = ok ? p : -1;
            q.PRAEFIX = textOf(ve2, QStringLiteral("PRAEFIX"));
            q.SUFFIX = textOf(ve2, QStringLiteral("SUFFIX"));
            // The factor uses the same 7-significant-digit round trip as readFlxDevice, so a
            // stored single 0.1 comes back as the double 0.1. A NULL factor leaves 1.0.
            if (!ve2.isNull(QStringLiteral("FAKTOR")))
                q.FAKTOR = QString::number(ve2.value(QStringLiteral("FAKTOR")).toSingle(), 'g', 7).toDouble();
            q.FORMAT = textOf(ve2, QStringLiteral("FORMAT"));
            c.quantities.push_back(q);
        }
        result.push_back(std::move(c));
    }
    cnn.close();
    return result;
}

} // namespace talur
