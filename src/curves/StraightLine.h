#pragma once
// A least-squares straight line y = intercept + slope·x, shared by the oedometer evaluation's indices and
// constructions.
#include <cstddef>
#include <optional>
#include <vector>

namespace talur {

struct StraightLine {
    double intercept = 0.0;
    double slope = 0.0;
    double at(double x) const { return intercept + slope * x; }
    // The x where this line meets `other`; nothing for parallel lines.
    std::optional<double> meets(const StraightLine& other) const;
};

// The regression line of ys on xs over [first, first + count); nothing for fewer than 2 points or when
// they all share one x.
std::optional<StraightLine> fitStraightLine(const std::vector<double>& xs, const std::vector<double>& ys,
                                            std::size_t first, std::size_t count);

} // namespace talur
