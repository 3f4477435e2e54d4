#include "input/FlxFormat.h"

#include "platform/core/NumberFormat.h"

namespace talur {

QString applyFlxFormat(const QString& text, const QString& format) {
    if (format.isEmpty())
        return text;
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return text;
    return formatNumber(*value, format);
}

} // namespace talur
