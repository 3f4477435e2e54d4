#pragma once
// Display formats of the grid editor's columns ("#0", "#0.00").
#include <QString>

namespace talur {

// A numeric text (regional settings) rewritten with the format picture; other texts, and any text under an
// empty format, stay as they are.
QString applyFlxFormat(const QString& text, const QString& format);

} // namespace talur
