#pragma once
// Cleans the texts read from a measurement file before they stand in the grid: prefix and suffix off,
// dates and times into the program's layout, numbers with a leading separator completed, the decimal
// separator of the file (point or comma) turned into the regional one, and the factor applied.
//
// Numbers from a device file are read independently of the regional settings: a point and a comma both
// are the decimal separator, thousands separators are not recognised. The cleaned number carries the
// regional separator, as every number typed into the grid does.
#include "input/FlxDevice.h"

#include <QString>
#include <optional>

namespace talur {

enum class FlxCellKind { Number, Date, Time };

class FlxDeviceClean {
public:
    FlxDeviceClean(const QString& DATUM, const QString& UHRZEIT);

    // false: the layout is set but lacks a part; dates (or times) then stay as they are.
    bool dateLayoutValid() const { return m_dateValid; }
    bool timeLayoutValid() const { return m_timeValid; }

    QString clean(const QString& cell, const FlxQuantity& q, FlxCellKind kind) const;

    // A number as a device writes it ("-1.5", "2,25", "1.5E-3"), read with either separator.
    static std::optional<double> deviceNumber(QStringView text);

    static QString dateLayoutText();
    static QString timeLayoutText();

private:
    struct Layout {
        qsizetype a = -1, b = -1, c = -1; // start of the three two-character parts
        qsizetype length = 0;
    };
    static QString pick(const QString& cell, const Layout& l, QChar sep);

    Layout m_date, m_time;
    bool m_dateSet = false, m_timeSet = false;
    bool m_dateValid = false, m_timeValid = false;
};

} // namespace talur
