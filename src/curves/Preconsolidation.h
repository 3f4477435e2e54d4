#pragma once
// The preconsolidation stress σ′p from the first-loading curve by three published constructions. Each gives
// σ′p in MN/m² with the rows it used, or nothing and the reason.
//
// Casagrande, A. (1936): The determination of the pre-consolidation load and its practical significance.
//   Proc. 1st Int. Conf. on Soil Mechanics and Foundation Engineering, Cambridge (Mass.), Vol. 3, 60–64.
// Pacheco Silva, F. (1970): Uma nova construção gráfica para determinação da pressão de pré-adensamento de
//   uma amostra de solo. Proc. 4th Brazilian Conf. on Soil Mechanics and Foundation Engineering, Rio de
//   Janeiro, Vol. 2, Tomo I.
// Becker, D. E., Crooks, J. H. A., Been, K., Jefferies, M. G. (1987): Work as a criterion for determining
//   in situ and yield stresses in clays. Canadian Geotechnical Journal 24(4), 549–564.
#include "curves/OedometerCurve.h"

namespace talur {

// What the Casagrande construction drew, for a picture of it: the point of largest curvature, the slope
// of its tangent and of the bisector (de per decade of σ′), and the virgin line it met.
struct CasagrandeGeometry {
    double logSigma = 0.0; // log10 σ′ of the point, σ′ in MN/m²
    double voidRatio = 0.0;
    double tangentSlope = 0.0;
    double bisectorSlope = 0.0;
    StraightLine virgin;
};

// Point of largest curvature of e against log10 σ′ (the circle through it and its neighbours, both axes
// in their own units: one decade against one unit of e), its tangent and the horizontal through it; their
// bisector meets the virgin line at σ′p. `geometry`, when given, receives the construction once the point
// is found, also when the bisector then misses the virgin line.
EvaluatedValue casagrandeConstruction(const LoadingCurve& curve, const VirginLine& virgin,
                                      std::optional<CasagrandeGeometry>* geometry = nullptr);

// The virgin line meets the horizontal through the initial void ratio; the vertical from there meets the
// curve; the horizontal from that point meets the virgin line at σ′p.
EvaluatedValue pachecoSilvaConstruction(const LoadingCurve& curve, const VirginLine& virgin);

// Work per unit volume W = ∫σ′ dε against σ′ (both linear): one straight line before yield, one after;
// they meet at σ′p. Needs no void ratio.
EvaluatedValue beckerWorkMethod(const LoadingCurve& curve);

// The cumulative work per unit volume (MN/m² · fraction = MJ/m³) at each point of the curve, from its first
// point. Between two points the strain is taken linear in log σ′, as the e–log σ′ plot joins them.
std::vector<double> cumulativeWork(const LoadingCurve& curve);

} // namespace talur
