/*
 * Keeps the per-column settings of a grid as parallel lists indexed by column, all sized together
 * by resetWidths, and reads them back with bounds-checked accessors. at returns an empty Variant
 * for an index outside a list, so typeOf, formatOf and limits answer for unknown columns without
 * throwing. scanTypes walks the column types to find the index, date, time and elapsed columns.
 */
#include "input/FlxColumns.h"

namespace talur {

void FlxColumns::reset(int count) {
    // For example, reset(3) gives three columns of width 15; a negative count gives none.
    resetWidths(FlxList(size_t(std::max(count, 0)), Variant(int32_t(15))));
}

void FlxColumns::resetWidths(const FlxList& widths) {
    m_count = int(widths.size());
    const size_t n = widths.size();
    // Each per-column list takes the length of widths. Alignment defaults to 2, type to 0, and the
    // rest start empty.
    ELSB = widths;
    ELST1.assign(n, Variant());
    ELSTTT.assign(n, Variant());
    ELSTYP.assign(n, Variant(int32_t(0)));
    ELFORMAT.assign(n, Variant());
    ELA.assign(n, Variant(int32_t(2)));
    ELMIN.assign(n, Variant());
    ELMAX.assign(n, Variant());
    ELCBO.assign(n, QStringList());
    // A second header line or import keys of an earlier configuration would describe other columns.
    ELST2.reset();
    ELSELEK.reset();
    for (size_t c = 0; c < n; ++c) {
        // Headers I1, I2, … and tooltips SpaltenNr.1, … are counted from 1.
        ELST1[c] = Variant(QStringLiteral("I%1").arg(c + 1));
        ELSTTT[c] = Variant(QStringLiteral("SpaltenNr.%1").arg(c + 1));
    }
}

Variant FlxColumns::at(const FlxList& list, int c) {
    return c >= 0 && size_t(c) < list.size() ? list[size_t(c)] : Variant();
}

QString FlxColumns::textAt(const FlxList& list, int c) {
    const Variant v = at(list, c);
    return v.isNull() ? QString() : v.toText();
}

int FlxColumns::typeOf(int c) const {
    const Variant v = at(ELSTYP, c);
    // A column without a type, or beyond the list, has type 0.
    return v.isNull() ? 0 : v.toInt16();
}

QString FlxColumns::formatOf(int c) const {
    return textAt(ELFORMAT, c);
}

std::optional<std::pair<float, float>> FlxColumns::limits(int c) const {
    const Variant lo = at(ELMIN, c), hi = at(ELMAX, c);
    // A bound is missing when it is empty, null or blank text. Both bounds must be present, else
    // there are no limits.
    auto missing = [](const Variant& v) { return v.isEmpty() || v.isNull() || v.toText().trimmed().isEmpty(); };
    if (missing(lo) || missing(hi))
        return std::nullopt;
    return std::pair{lo.toSingle(), hi.toSingle()};
}

FlxColumns::Kinds FlxColumns::scanTypes(FlxIndexLevels& levels) const {
    Kinds k;
    // -1 marks an index level that has no column.
    levels.column = {-1, -1, -1};
    for (int c = 0; c < m_count; ++c) {
        const int t = typeOf(c);
        // Index types land in slot t - 1. A later column of the same type replaces an earlier one,
        // and the same holds for the date, time and elapsed columns.
        if (t >= flxtype::Index1 && t <= flxtype::Index3)
            levels.column[size_t(t - 1)] = c;
        else if (t == flxtype::Date)
            k.date = c;
        else if (t == flxtype::Time)
            k.time = c;
        else if (t == flxtype::Elapsed)
            k.elapsed = c;
    }
    k.fixedColumns = levels.levels();
    return k;
}

} // namespace talur
