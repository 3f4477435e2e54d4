#pragma once
// Coulomb lines fitted by least squares to a record's shear tests, for the peak and the residual points
// separately: τ = c′ + σ′ tan φ′, with the standard errors of c′ and φ′.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talur {

enum class ShearKind : int16_t { Peak = 0, Residual = 1 };

struct ShearPoint {
    float sig = 0.0f; // effective normal stress, MN/m²
    float tau = 0.0f; // shear stress at failure, MN/m²
    ShearKind kind = ShearKind::Peak;
};

struct CoulombEstimate {
    std::optional<double> phi; // friction angle φ′, degrees
    std::optional<double> c;   // cohesion c′, kN/m² (as the curves' Coulomb lines)
    double phiError = 0.0;     // standard errors, same units; 0 for points on an exact line
    double cError = 0.0;
    std::vector<std::size_t> rows; // the points used: positions in the list given, from 0
    std::string reason;            // why there is no line (phi and c empty)

    bool fitted() const { return phi.has_value(); }
};

struct ShearEvaluation {
    CoulombEstimate peak;
    CoulombEstimate residual;
};

// Points without a finite stress pair are left out. A line needs three points and two normal stresses.
CoulombEstimate fitCoulomb(const std::vector<ShearPoint>& points, ShearKind kind);
ShearEvaluation evaluateShear(const std::vector<ShearPoint>& points);

} // namespace talur
