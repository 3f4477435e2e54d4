// talur-batch run as a script runs it, one whole process per iteration: with nothing to do (the version, an
// unknown command) beside /bin/true as the floor of starting any program, and the output page of a demo
// record as PDF, PNG and SVG.
#include "app/admin/DemoProject.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace talur;

// Runs the program with its output thrown away; its exit status, or -1 when it could not be started.
int run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void runs(benchmark::State& state, std::vector<std::string> arguments, int expected) {
    for (auto _ : state) {
        if (run(arguments) != expected) {
            state.SkipWithError("unexpected exit status");
            return;
        }
    }
}

void BatchVersion(benchmark::State& state) { runs(state, {TALUR_BATCH_EXE, "--version"}, 0); }
void BatchUnknownCommand(benchmark::State& state) { runs(state, {TALUR_BATCH_EXE, "plot"}, 1); }
void TrueProgram(benchmark::State& state) { runs(state, {"/bin/true"}, 0); }
BENCHMARK(BatchVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchUnknownCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(TrueProgram)->Unit(benchmark::kMillisecond);

void BatchPage(benchmark::State& state, const char* suffix) {
    QTemporaryDir dir;
    const std::string db = DemoProject::create(dir.path()).toStdString();
    const std::string out = dir.filePath(QStringLiteral("TON-W1.")).toStdString() + suffix;
    runs(state, {TALUR_BATCH_EXE, "page", "--db", db, "--record", "TON-W1", "--out", out}, 0);
}
BENCHMARK_CAPTURE(BatchPage, pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BatchPage, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BatchPage, svg, "svg")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return talur::bench::runBenchmarks(argc, argv);
}
