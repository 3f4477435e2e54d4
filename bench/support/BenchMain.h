#pragma once
// Start and run of the benchmark programs that need a Qt application.
#include "platform/core/Services.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace talur::bench {

// Widgets are measured offscreen unless the caller chose a platform.
inline void chooseOffscreen() {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The run itself, after the program's own set-up.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A whole main for benchmarks that need the application and no waits, nothing else.
inline int mainWithWidgets(int argc, char** argv) {
    chooseOffscreen();
    QApplication app(argc, argv);
    setWaitScale(0.0);
    return runBenchmarks(argc, argv);
}

} // namespace talur::bench
