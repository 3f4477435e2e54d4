/*
 * Checks that captionText removes the access-key marker from a menu caption. A single & disappears
 * and && becomes a literal &, so "&&&Neu" reads "&Neu". A trailing & is dropped, and text without
 * a marker, even empty text, comes back unchanged.
 */
#include "platform/core/MenuCaption.h"

#include <gtest/gtest.h>

namespace talur::test {

TEST(MenuCaption, TitleReadsTheCaptionWithoutItsAccessKey) {
    const struct {
        const char* caption;
        const char* title;
    } cases[] = {
        {"&Beenden", "Beenden"}, {"Calculate &First", "Calculate First"}, {"Hin&weise", "Hinweise"},
        {"&Öffnen", "Öffnen"},   {"Drag && Drop", "Drag & Drop"},         {"&&&Neu", "&Neu"},
        {"Ende&", "Ende"},       {"Kein Marker", "Kein Marker"},          {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.title)) << c.caption;
}

} // namespace talur::test
