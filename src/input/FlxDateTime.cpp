#include "input/FlxDateTime.h"

#include <QRegularExpression>

namespace talur {

namespace {

int fullYear(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QDate> parseDate(const QString& t) {
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    QDate d;
    if (const auto m = dotted.match(t); m.hasMatch())
        d = QDate(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto m2 = iso.match(t); m2.hasMatch())
        d = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    else if (const auto m3 = slashed.match(t); m3.hasMatch())
        d = QDate(fullYear(m3.captured(3)), m3.captured(1).toInt(), m3.captured(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const QString& t) {
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = clock.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(),
                     m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<FlxDateTime> parseFlxDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const auto d = parseDate(t))
        return FlxDateTime{d, std::nullopt};
    if (const auto tm = parseTime(t))
        return FlxDateTime{std::nullopt, tm};
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0) {
        const auto d = parseDate(t.left(blank));
        const auto tm = parseTime(t.mid(blank + 1).trimmed());
        if (d && tm)
            return FlxDateTime{d, tm};
    }
    return std::nullopt;
}

bool isDateOrTime(const QString& text) {
    return parseFlxDateTime(text).has_value();
}

} // namespace talur
