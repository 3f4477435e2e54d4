/*
 * Recognises the date and time texts that the grid's date and time columns accept. digitRuns cuts
 * a text at one separator into at most three runs of ASCII digits. parseDate tries day.month.year,
 * then year-month-day, then month/day/year, and parseTime tries hours:minutes with optional
 * seconds. parseFlxDateTime uses a blank or a colon to decide which of them to call, and QDate and
 * QTime validity refuses days and times that do not exist.
 */
#include "input/FlxDateTime.h"

namespace talur {

namespace {

// Splits "12.03.2024" at one kind of separator into up to three runs of digits; false for anything else.
bool digitRuns(QStringView t, QChar sep, int (&parts)[3], int (&lengths)[3], int& count) {
    // For example, "12.03.2024" gives parts 12, 3 and 2024 with lengths 2, 2 and 4 and count 3.
    // "12..2024" fails on its empty run, and a fourth run fails on count == 3.
    count = 0;
    int value = 0, length = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == sep) {
            if (length == 0 || count == 3)
                return false;
            parts[count] = value;
            lengths[count++] = length;
            value = length = 0;
        } else if (t[i].isDigit() && t[i].unicode() < 128) {
            if (++length > 4)
                return false;
            value = value * 10 + (t[i].unicode() - '0');
        } else {
            return false;
        }
    }
    return true;
}

int fullYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDate> parseDate(QStringView t) {
    int p[3], len[3], n = 0;
    QDate d;
    // Years of length 1 and 3 are ruled out, so fullYear only ever sees two-digit or four-digit
    // years.
    if (digitRuns(t, QLatin1Char('.'), p, len, n) && n == 3 && len[0] <= 2 && len[1] <= 2 && len[2] != 3 &&
        len[2] != 1)
        d = QDate(fullYear(p[2], len[2]), p[1], p[0]);
    else if (digitRuns(t, QLatin1Char('-'), p, len, n) && n == 3 && len[0] == 4 && len[1] <= 2 && len[2] <= 2)
        d = QDate(p[0], p[1], p[2]);
    else if (digitRuns(t, QLatin1Char('/'), p, len, n) && n == 3 && len[0] <= 2 && len[1] <= 2 && len[2] != 3 &&
             len[2] != 1)
        d = QDate(fullYear(p[2], len[2]), p[0], p[1]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(QStringView t) {
    int p[3], len[3], n = 0;
    // Hours take one or two digits ("9:05"), while minutes and seconds take exactly two.
    if (!digitRuns(t, QLatin1Char(':'), p, len, n) || n < 2 || len[0] > 2 || len[1] != 2 ||
        (n == 3 && len[2] != 2))
        return std::nullopt;
    const QTime time(p[0], p[1], n == 3 ? p[2] : 0);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<FlxDateTime> parseFlxDateTime(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // After trimming, no blank can stand at index 0, so a blank means a date followed by a time.
    // The time part is trimmed again, so several blanks between the two still pass.
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0) {
        const auto d = parseDate(t.left(blank));
        const auto tm = parseTime(t.mid(blank + 1).trimmed());
        if (d && tm)
            return FlxDateTime{d, tm};
        return std::nullopt;
    }
    if (t.contains(QLatin1Char(':'))) {
        if (const auto tm = parseTime(t))
            return FlxDateTime{std::nullopt, tm};
        return std::nullopt;
    }
    if (const auto d = parseDate(t))
        return FlxDateTime{d, std::nullopt};
    return std::nullopt;
}

bool isDateOrTime(const QString& text) {
    return parseFlxDateTime(text).has_value();
}

} // namespace talur
