#pragma once
// Display formats of the grid editor's columns ("#0", "#0.00").
#include <QString>

namespace talur {

// A numeric text (regional settings) rewritten with the format picture; other texts, and any text under an
// empty format, stay as they are.
QString applyFlxFormat(const QString& text, const QString& format);

// The one form in which a cell shows a number, however it arrived (typed, pasted, read from the record):
// the value as the record tables keep it (a single), written with the format picture where that shows it
// in full, else in the general form ("0,6", "1,2E-05"). Other texts stay as they are.
QString flxCellText(const QString& text, const QString& format);

} // namespace talur
