#pragma once
// The column lists of the grid editor, one element per grid column, with the defaults that a new column
// configuration starts from. Widget-free: the editor applies them to its grid.
#include "input/FlxNumbering.h"
#include "platform/core/Variant.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace talur {

using FlxList = std::vector<Variant>;

// Column kinds of ELSTYP.
namespace flxtype {
inline constexpr int Value = 0;
inline constexpr int Index1 = 1;
inline constexpr int Index3 = 3;
inline constexpr int Date = 4;
inline constexpr int Time = 5;
inline constexpr int Elapsed = 6;
inline constexpr int Choice = 7;
} // namespace flxtype

class FlxColumns {
public:
    // A fresh configuration of `count` columns: widths 15 mm, headers "I1", "I2" .., tooltips "SpaltenNr.1"
    // .., type 0, alignment 2, everything else empty; ELST2 and ELSELEK not set.
    void reset(int count);
    // Widths given: the column count follows the list.
    void resetWidths(const FlxList& widths);

    int count() const { return m_count; }

    FlxList ELSB, ELST1, ELSTTT, ELSTYP, ELFORMAT, ELA, ELMIN, ELMAX;
    std::optional<FlxList> ELST2, ELSELEK;
    std::vector<QStringList> ELCBO;

    // Element c of a list; an element the list lacks is empty.
    static Variant at(const FlxList& list, int c);
    static QString textAt(const FlxList& list, int c);

    int typeOf(int c) const;
    QString formatOf(int c) const; // empty = no format
    QString header(int c) const { return textAt(ELST1, c); }
    // The limits of column c as singles, or nullopt when either is missing or empty.
    std::optional<std::pair<float, float>> limits(int c) const;

    // Columns found by type (the last of a type wins); index levels go into `levels`.
    struct Kinds {
        int date = -1, time = -1, elapsed = -1;
        int fixedColumns = 0;
    };
    Kinds scanTypes(FlxIndexLevels& levels) const;

private:
    int m_count = 0;
};

} // namespace talur
