/*
 * Turns the raw texts of a measurement file into grid texts. The constructor locates the three
 * two-character parts of the DATUM and UHRZEIT layouts once. clean then strips prefix and suffix,
 * rearranges dates and times by those positions and completes a leading separator. For numbers,
 * clean parses the text with deviceNumber and then either scales it by the factor or switches it
 * to the regional separator; a text that does not parse stays as it is.
 */
#include "input/FlxDeviceClean.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Variant.h"

#include <charconv>
#include <cmath>

namespace talur {

FlxDeviceClean::FlxDeviceClean(const QString& DATUM, const QString& UHRZEIT) {
    m_dateSet = !DATUM.isEmpty();
    const qsizetype yyyy = DATUM.indexOf(QStringLiteral("JJJJ"));
    // For "TT.MM.JJJJ" the parts start at 0, 3 and 8 (JJJJ stands at 6, plus 2 for its last two
    // digits), and the length is 10. "JJ" is searched for only when there is no "JJJJ".
    m_date = {DATUM.indexOf(QStringLiteral("TT")), DATUM.indexOf(QStringLiteral("MM")),
              yyyy >= 0 ? yyyy + 2 : DATUM.indexOf(QStringLiteral("JJ")), DATUM.size()};
    // An empty layout is not valid either, so clean leaves such cells as they are.
    m_dateValid = m_dateSet && m_date.a >= 0 && m_date.b >= 0 && m_date.c >= 0;
    m_timeSet = !UHRZEIT.isEmpty();
    m_time = {UHRZEIT.indexOf(QStringLiteral("hh")), UHRZEIT.indexOf(QStringLiteral("mm")),
              UHRZEIT.indexOf(QStringLiteral("ss")), UHRZEIT.size()};
    m_timeValid = m_timeSet && m_time.a >= 0 && m_time.b >= 0 && m_time.c >= 0;
}

QString FlxDeviceClean::dateLayoutText() {
    return QStringLiteral("Es wurde für diese Konfiguration ein ungültiges Datumsformat im Menü "
                          "Elektronikvorgaben eingegeben!");
}

QString FlxDeviceClean::timeLayoutText() {
    return QStringLiteral(
        "Es wurde für diese Konfiguration ein ungültiges Zeitformat im Menü Elektronikvorgaben eingegeben!");
}

QString FlxDeviceClean::pick(const QString& cell, const Layout& l, QChar sep) {
    // A text shorter than its layout would give parts of the wrong characters: it stays as it is.
    if (cell.size() < l.length)
        return cell;
    // With the layout above, "31.12.2024" gives "31", "12" and "24", joined as "31.12.24". A time
    // "10:30:15" under "hh:mm:ss" comes out as it went in.
    return cell.mid(l.a, 2) + sep + cell.mid(l.b, 2) + sep + cell.mid(l.c, 2);
}

std::optional<double> FlxDeviceClean::deviceNumber(QStringView text) {
    // Scanned by hand: a file of a hundred thousand lines passes through here a few hundred thousand times.
    char buffer[64];
    const qsizetype n = text.size();
    // This check also guards the buffer, so a text can have 63 characters at most.
    if (n == 0 || n >= qsizetype(sizeof buffer))
        return std::nullopt;
    qsizetype i = 0;
    bool digits = false, separator = false, exponent = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        char out;
        if (c >= u'0' && c <= u'9') {
            out = char(c);
            digits = true;
        } else if ((c == u'.' || c == u',') && !separator && !exponent) {
            // Only one separator is allowed, and none inside the exponent, so "1.2.3" and "1e5.5"
            // are not numbers.
            out = '.';
            separator = true;
        } else if ((c == u'+' || c == u'-') &&
                   (i == 0 || text[i - 1] == QLatin1Char('e') || text[i - 1] == QLatin1Char('E'))) {
            // A '+' leaves buffer[i] unwritten; the compaction below skips exactly the same
            // positions.
            if (c == u'+')
                continue;
            out = '-';
        } else if ((c == u'e' || c == u'E') && digits && !exponent) {
            out = 'e';
            exponent = true;
            // digits is reset so that an exponent needs digits of its own; "1e" and "1e-"
            // therefore fail.
            digits = false;
        } else {
            return std::nullopt;
        }
        buffer[i] = out;
    }
    if (!digits)
        return std::nullopt;
    // '+' signs were left out of the buffer, so compact it.
    std::string s;
    s.reserve(size_t(n));
    for (qsizetype k = 0; k < n; ++k)
        if (text[k] != QLatin1Char('+'))
            s.push_back(buffer[k]);
    double value = 0;
    const char* begin = s.data();
    const auto result = std::from_chars(begin, begin + s.size(), value);
    // from_chars must consume the whole text. An overflow such as "1e400" sets ec, and infinities
    // are refused.
    if (result.ec != std::errc() || result.ptr != begin + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

QString stripPrefix(const QString& cell, const QString& prefix) {
    // A cell no longer than the prefix as stored is left alone. Example: with prefix "T= " on
    // "t=12.5", the stored prefix does not match, but its trimmed form "T=" does
    // (case-insensitively), so "12.5" remains.
    if (prefix.isEmpty() || cell.size() <= prefix.size())
        return cell;
    // Only a prefix that is there comes off: cutting characters blindly would change the number.
    for (const QString& p : {prefix, prefix.trimmed()})
        if (!p.isEmpty() && cell.startsWith(p, Qt::CaseInsensitive))
            return cell.mid(p.size()).trimmed();
    return cell;
}

QString stripSuffix(const QString& cell, const QString& suffix) {
    if (suffix.isEmpty() || cell.size() <= suffix.size())
        return cell;
    // The suffix works the same way at the end: suffix " kN" on "12.5kN" matches as "kN" and
    // leaves "12.5".
    for (const QString& s : {suffix, suffix.trimmed()})
        if (!s.isEmpty() && cell.endsWith(s, Qt::CaseInsensitive))
            return cell.left(cell.size() - s.size()).trimmed();
    return cell;
}

QString withRegionalSeparator(QString text) {
    // This is reached only after deviceNumber has accepted the text, so there is at most one point
    // or comma to change.
    const QChar regional = regionalSettings().decimalSeparator;
    for (QChar& c : text)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = regional;
    return text;
}

} // namespace

QString FlxDeviceClean::clean(const QString& cell, const FlxQuantity& q, FlxCellKind kind) const {
    // The prefix comes off before the suffix, and both before the date or time layout, so pick
    // sees the bare value.
    QString text = stripSuffix(stripPrefix(cell, q.PRAEFIX), q.SUFFIX);
    if (kind == FlxCellKind::Date && m_dateValid)
        text = pick(text, m_date, QLatin1Char('.'));
    else if (kind == FlxCellKind::Time && m_timeValid)
        text = pick(text, m_time, QLatin1Char(':'));
    // "-.5" becomes "-0.5" and ",5" becomes "0.5". This runs before the kind is checked, so a date
    // or time that starts with a separator gets the 0 as well.
    if (text.startsWith(QLatin1String("-.")) || text.startsWith(QLatin1String("-,")))
        text = QStringLiteral("-0.") + text.mid(2);
    else if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char(',')))
        text = QStringLiteral("0.") + text.mid(1);
    if (kind != FlxCellKind::Number)
        return text;
    const std::optional<double> value = deviceNumber(text);
    // A text that is not a number, such as one with a unit left over, goes into the grid
    // unchanged.
    if (!value)
        return text;
    if (q.FAKTOR != 1.0) {
        // Three decimals, and one more for each power of ten the factor scales down by: a reading of
        // 12.5 kN/m² times 0.001 stays 0.0125 MN/m² instead of becoming 0.013.
        const double shrink = std::abs(q.FAKTOR) < 1.0 && q.FAKTOR != 0.0
                                  ? std::ceil(-std::log10(std::abs(q.FAKTOR)) - 1e-9)
                                  : 0.0;
        // Worked through: factor 0.001 gives -log10 = 3, and the 1e-9 keeps an exact power of ten
        // from rounding up to 4, so shrink is 3 and unit is 10^6. Factor 0.5 gives shrink 1 (unit
        // 10^4), and factor 2 gives 0 (unit 1000). The cap keeps unit at no more than 10^15.
        const double unit = std::pow(10.0, 3.0 + std::min(shrink, 12.0));
        const double scaled = std::round(*value * q.FAKTOR * unit) / unit;
        // A product rounded to zero from below would be -0.0; it is passed on as 0.0.
        return formatGeneral(scaled == 0.0 ? 0.0 : scaled);
    }
    // With factor 1 the device's own text is kept, exponent included, so "1.5E-3" stays in that
    // form with only its separator changed.
    return withRegionalSeparator(text);
}

} // namespace talur
