/*
 * Computes the elapsed-time texts of the grid rows. parse turns each row's date and time cells
 * into values once, and difference subtracts two rows. flxReferenceRow picks the row a row is
 * measured from, and flxElapsedTexts joins these, then scales and formats the result.
 */
#include "input/FlxElapsed.h"

#include "input/FlxDateTime.h"
#include "platform/core/NumberFormat.h"

#include <algorithm>

namespace talur {

namespace {

std::optional<QDate> dateOf(const QString& text) {
    const auto dt = parseFlxDateTime(text);
    if (!dt || !dt->date)
        return std::nullopt;
    return dt->date;
}

std::optional<QTime> timeOf(const QString& text) {
    const auto dt = parseFlxDateTime(text);
    if (!dt || !dt->time)
        return std::nullopt;
    return dt->time;
}

// Rows past the column's end read as an empty cell.
QString cell(const std::vector<QString>& column, int i) {
    return i >= 0 && size_t(i) < column.size() ? column[size_t(i)] : QString();
}

} // namespace

namespace {

// The dates and times of the rows, read once.
struct Parsed {
    std::vector<std::optional<QDate>> dates;
    std::vector<std::optional<QTime>> times;
};

Parsed parse(const FlxElapsedInput& in, int rows) {
    Parsed p;
    for (int i = 0; i < rows; ++i) {
        if (in.hasDate)
            p.dates.push_back(dateOf(cell(in.dates, i)));
        if (in.hasTime)
            p.times.push_back(timeOf(cell(in.times, i)));
    }
    return p;
}

double difference(const FlxElapsedInput& in, const Parsed& p, int r, int i) {
    if (in.hasDate && in.hasTime) {
        const auto &dr = p.dates[size_t(r)], &di = p.dates[size_t(i)];
        const auto &tr = p.times[size_t(r)], &ti = p.times[size_t(i)];
        if (!dr || !di || !tr || !ti)
            return 0;
        // Example: from day 1 at 10:00 to day 2 at 09:00 gives 86400 - 3600 = 82800 seconds.
        return 86400.0 * double(dr->daysTo(*di)) + double(tr->secsTo(*ti));
    }
    if (in.hasTime) {
        const auto &tr = p.times[size_t(r)], &ti = p.times[size_t(i)];
        return tr && ti ? double(tr->secsTo(*ti)) : 0;
    }
    if (in.hasDate) {
        const auto &dr = p.dates[size_t(r)], &di = p.dates[size_t(i)];
        return dr && di ? double(dr->daysTo(*di)) : 0;
    }
    return 0;
}

} // namespace

double flxTimeDifference(const FlxElapsedInput& in, int r, int i) {
    // Only the rows up to the later of r and i are parsed.
    const Parsed p = parse(in, std::max(r, i) + 1);
    return difference(in, p, r, i);
}

int flxReferenceRow(const FlxElapsedInput& in, int i) {
    if (in.EDET < 0)
        return i - 1;
    if (in.EDET == 0)
        return 0;
    // Upwards to the first row outside the group of row i: the time runs from that row's reading,
    // or from the first row when the group starts the table.
    const QString group = cell(in.groups, i);
    // Example with groups A, A, B, B: row 3 walks past row 2 to row 1, the last row of group A.
    // Row 1 finds no other group above it and uses row 0.
    int r = i - 1;
    while (r >= 0 && cell(in.groups, r) == group)
        --r;
    return r < 0 ? 0 : r;
}

std::vector<std::optional<QString>> flxElapsedTexts(const FlxElapsedInput& in, int rows) {
    std::vector<std::optional<QString>> out(size_t(std::max(rows, 0)));
    if (rows <= 0)
        return out;
    out[0] = QStringLiteral("0");
    const Parsed parsed = parse(in, rows);
    for (int i = 1; i < rows; ++i) {
        const bool filled = (in.hasDate && !cell(in.dates, i).isEmpty()) ||
                            (in.hasTime && !cell(in.times, i).isEmpty());
        if (!filled)
            continue;
        double value = difference(in, parsed, flxReferenceRow(in, i), i);
        // Only with a time column are the seconds turned into hours or minutes: 5400 seconds with
        // 'mm' give 90, and any other unit keeps seconds. Days from a date alone stay days.
        if (in.hasTime) {
            if (in.EDETE == QLatin1String("hh"))
                value /= 3600.0;
            else if (in.EDETE == QLatin1String("mm"))
                value /= 60.0;
        }
        out[size_t(i)] = in.format.isEmpty() ? formatGeneral(value) : formatNumber(value, in.format);
    }
    return out;
}

} // namespace talur
