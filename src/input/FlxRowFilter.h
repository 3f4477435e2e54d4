#pragma once
// The rule of the grid editor's row filter: which data rows (counted from 0) of a range stay.
#include <QtGlobal>
#include <optional>
#include <vector>

namespace talur {

// The step between kept rows: (last - first) / count rounded half to even; nullopt when the count is
// 0 or less or larger than last - first (no step of at least one row follows).
std::optional<int> flxFilterStep(int first, int last, int count);

// keep[i] for every data row 0 .. rows - 1: rows outside first .. last stay, a row inside stays when its
// number is a multiple of the step.
std::vector<bool> flxFilterKeep(int rows, int first, int last, int step);

// The rows flxFilterKeep keeps.
qint64 flxFilterKept(qint64 rows, qint64 first, qint64 last, qint64 step);

// The largest reduced row count for first .. last whose step leaves at most `room` of the `rows` data rows;
// nullopt when no step does.
std::optional<int> flxFilterCountToFit(qint64 rows, int first, int last, qint64 room);

} // namespace talur
