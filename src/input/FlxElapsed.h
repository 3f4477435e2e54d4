#pragma once
// The elapsed-time column of the grid editor: for each data row the time since a reference row, from the
// date column, the time column or both.
#include <QString>
#include <optional>
#include <vector>

namespace talur {

// The texts of the data rows (index 0 = first data row). A column that does not exist has no texts.
struct FlxElapsedInput {
    bool hasDate = false;
    bool hasTime = false;
    std::vector<QString> dates;
    std::vector<QString> times;
    std::vector<QString> groups; // cells of column EDET when EDET > 0
    int EDET = -1;               // -1 previous row, 0 first data row, n > 0 group in column n
    QString EDETE = QStringLiteral("mm");
    QString format; // of the elapsed column; empty = general number form
};

// Seconds (with a time column) or whole days (with only a date column) from row r to row i; 0 when a
// needed date or time is not valid.
double flxTimeDifference(const FlxElapsedInput& in, int r, int i);

// The reference row of data row i (> 0).
int flxReferenceRow(const FlxElapsedInput& in, int i);

// The new text of every data row's elapsed cell; nullopt leaves the cell as it is (both date and time
// cells empty). The first row is "0".
std::vector<std::optional<QString>> flxElapsedTexts(const FlxElapsedInput& in, int rows);

} // namespace talur
