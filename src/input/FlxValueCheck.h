#pragma once
// The grid editor's value check without the message box: the message a rejected text earns, or none.
#include <QString>
#include <optional>

namespace talur {

// Trims the text in place. Empty text passes. With `date` the text must be a date or a time; otherwise it
// must be a number in the regional settings, read as a single, within min..max (both inclusive) and, with
// `whole`, without a fraction.
std::optional<QString> flxValueMessage(QString& text, float min, float max, bool whole, bool date);

// Title of the check's box: "MSFlexGrid / " + part ("Spalte ", "Indexspalte ", ...) + the column's header.
QString flxCheckTitle(const QString& part, const QString& header);

} // namespace talur
