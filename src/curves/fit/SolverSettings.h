#pragma once
// What the fits ask of the solver: dense QR on a handful of parameters, one thread, no progress output,
// and tolerances tight enough that noise-free points give their parameters back to float precision.
#include <ceres/ceres.h>

namespace talur {

ceres::Solver::Options solverOptions(double functionTolerance, double gradientTolerance);

// The solver's own log lines would blur a caller's messages; why a fit failed is in its result.
void silenceSolverLog();

} // namespace talur
