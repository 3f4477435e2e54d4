/*
 * Builds the solver options that the fits share, and turns off the solver's log lines once for the
 * whole process.
 */
#include "curves/fit/SolverSettings.h"

#include <glog/logging.h>

namespace talur {

ceres::Solver::Options solverOptions(double functionTolerance, double gradientTolerance) {
    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = 200;
    options.function_tolerance = functionTolerance;
    options.gradient_tolerance = gradientTolerance;
    // The parameter tolerance is fixed here; only the function and gradient tolerances come from
    // the caller.
    options.parameter_tolerance = 1e-12;
    options.logging_type = ceres::SILENT;
    options.minimizer_progress_to_stdout = false;
    options.num_threads = 1;
    return options;
}

void silenceSolverLog() {
    // The static's initializer runs only on the first call, so later calls do nothing. The glog
    // setting is global, so every non-fatal glog line in the process is hidden, not only the
    // solver's.
    static const bool quiet = [] {
        FLAGS_minloglevel = google::GLOG_FATAL;
        return true;
    }();
    (void)quiet;
}

} // namespace talur
