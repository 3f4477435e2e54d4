#include "input/FlxFormat.h"

#include "platform/core/NumberFormat.h"

#include <cmath>
#include <limits>

namespace talur {

QString applyFlxFormat(const QString& text, const QString& format) {
    if (format.isEmpty())
        return text;
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return text;
    return formatNumber(*value, format);
}

QString flxCellText(const QString& text, const QString& format) {
    const std::optional<double> value = parseNumber(text);
    // Beyond a single the store refuses the text; it stays as typed so that the refusal names it.
    if (!value || !(std::fabs(*value) <= double(std::numeric_limits<float>::max())))
        return text;
    const float stored = float(*value);
    if (!format.isEmpty()) {
        // A picture with fewer decimals than the value would hide digits that are stored all the same.
        const QString formatted = formatNumber(double(stored), format);
        const std::optional<double> shown = parseNumber(formatted);
        if (shown && float(*shown) == stored)
            return formatted;
    }
    return formatGeneralSingle(stored);
}

} // namespace talur
