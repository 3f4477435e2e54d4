/*
 * Checks a typed grid cell. The text is trimmed and empty text passes. A date is checked by its
 * form only. A number is read with the regional parser and then checked against its bounds and, if
 * asked, for a fraction. The result is the German message for the first rule that fails.
 * flxCheckTitle builds the box title.
 */
#include "input/FlxValueCheck.h"

#include "input/FlxDateTime.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"

#include <cmath>

namespace talur {

std::optional<QString> flxValueMessage(QString& text, float min, float max, bool whole, bool date) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (date) {
        if (isDateOrTime(text))
            return std::nullopt;
        return QStringLiteral("Eingegeber Wert ist kein gültiges Datums- oder Zeitformat!");
    }
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return QStringLiteral("Eingegeber Wert ist kein gültiges Zahlenformat!");
    // The range and whole-number checks run on the value rounded to a single, the same precision
    // as the bounds.
    const float v = float(*number);
    if (v < min || v > max)
        return QStringLiteral("Zahlenwert außerhalb der vorgegeben Schranken:") + kLineBreak +
               QStringLiteral("Minimum: ") + formatGeneralSingle(min) + QStringLiteral(", Maximum: ") +
               formatGeneralSingle(max);
    // trunc keeps the sign, so -2.5 fails and -3 passes.
    if (whole && v != std::trunc(v))
        return QStringLiteral("Eingegeber Wert ist keine ganze Zahl!");
    return std::nullopt;
}

QString flxCheckTitle(const QString& part, const QString& header) {
    return QStringLiteral("MSFlexGrid / ") + part + header;
}

} // namespace talur
