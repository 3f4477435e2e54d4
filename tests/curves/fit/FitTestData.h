#pragma once
// Measured points generated from known parameters: an oedometer history with two unloading/reloading
// loops, optionally with normally distributed strain noise from a fixed seed.
#include "curves/CurveTestData.h"
#include "curves/fit/Anpassung.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace talur::test {

// Normal noise from the raw generator (Box-Muller), the same on every standard library.
class Noise {
public:
    Noise(double sd, uint32_t seed) : m_sd(sd), m_engine(seed) {}
    double next() {
        if (m_sd == 0.0)
            return 0.0;
        const double u1 = (static_cast<double>(m_engine()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(m_engine()) / 4294967296.0;
        return m_sd * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    }

private:
    double m_sd;
    std::mt19937 m_engine;
};

// Stresses spread geometrically from `from` to `to` (both included).
inline std::vector<double> geometric(double from, double to, int count) {
    std::vector<double> s;
    for (int i = 0; i < count; ++i)
        s.push_back(from * std::pow(to / from, count == 1 ? 0.0 : double(i) / (count - 1)));
    return s;
}

// First loading to 0.4, unloading to 0.012 and reloading, first loading on to 1.0, unloading to 0.012.
// `loading` and `unloading` are the point counts of each branch (split over the two parts).
inline std::vector<MeasuredPoint> generatedPoints(const CompressionInput& p, int loading, int unloading,
                                                  double noiseSd = 0.0, uint32_t seed = 1) {
    Noise noise(noiseSd, seed);
    std::vector<MeasuredPoint> points;
    const auto add = [&](double sigma, int16_t ast, double sigmaV) {
        const double eps = modelStrain(p, sigma, ast, sigmaV) + noise.next();
        points.push_back({static_cast<float>(sigma), static_cast<float>(eps), ast});
    };
    const int l1 = loading / 2, l2 = loading - l1;
    const int u1 = unloading / 2, u2 = unloading - u1;
    for (double s : geometric(0.02, 0.4, l1))
        add(s, 0, 0.0);
    const auto down1 = geometric(0.39, 0.012, u1 - u1 / 2);
    for (double s : down1)
        add(s, 1, 0.4);
    for (double s : geometric(0.015, 0.38, u1 / 2))
        add(s, 1, 0.4);
    for (double s : geometric(0.45, 1.0, l2))
        add(s, 0, 0.0);
    for (double s : geometric(0.95, 0.012, u2))
        add(s, 1, 1.0);
    return points;
}

} // namespace talur::test
