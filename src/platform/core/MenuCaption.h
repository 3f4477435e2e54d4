#pragma once
// Menu captions used as box titles: the access-key marker belongs to the menu, not to the title.
#include <QString>

namespace talur {

// The caption as it reads: "&Beenden" gives "Beenden", "Calculate &First" "Calculate First"; a doubled
// "&&" is a literal ampersand and stays one.
QString captionText(const QString& caption);

} // namespace talur
