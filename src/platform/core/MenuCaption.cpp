/*
 * Strips access-key markers from a menu caption, turning each doubled ampersand into one literal
 * ampersand.
 */
#include "platform/core/MenuCaption.h"

namespace talur {

QString captionText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // A lone trailing '&' is dropped as well: "Save&" gives "Save".
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                ++i; // "&&": one ampersand
            else
                continue; // the marker itself
        }
        text += caption[i];
    }
    return text;
}

} // namespace talur
