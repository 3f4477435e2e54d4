// Branches of measured points from their stress history.
#include "input/MesspunktAeste.h"

#include <gtest/gtest.h>

using namespace talur;

// Each case pairs a stress history with the branch expected per row: 0 where the stress reaches or
// passes the largest one before it, 1 where it stays below; 0.4, 0.2, 0.4 gives 0, 1, 0.
TEST(MesspunktAeste, FollowTheLargestStressBefore) {
    using S = std::vector<std::optional<double>>;
    using A = std::vector<std::optional<int>>;
    // n marks a row without a stress, whose expected branch is empty as well.
    const std::nullopt_t n = std::nullopt;
    const struct {
        const char* name;
        S spannungen;
        A aeste;
    } faelle[] = {
        {"nothing", {}, {}},
        {"first loading only", {0.0125, 0.025, 0.05}, {0, 0, 0}},
        {"unloading, reloading and on beyond the largest",
         {0.1, 0.4, 0.2, 0.05, 0.2, 0.4, 0.8, 0.1},
         {0, 0, 1, 1, 1, 0, 0, 1}},
        {"a repeated largest stress is still first loading", {0.1, 0.1, 0.05}, {0, 0, 1}},
        {"a row without a stress has no branch and keeps the history", {0.4, n, 0.2, n}, {0, n, 1, n}},
        {"no stress before the first", {n, 0.3, 0.1}, {n, 0, 1}},
    };
    for (const auto& f : faelle) {
        // All cases share one EXPECT_EQ, so the trace names the case that failed.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(aesteAusVerlauf(f.spannungen), f.aeste);
    }
}
