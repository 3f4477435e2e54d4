// talur-batch: headless commands over a project database; no display needed. The program itself links
// nothing but the C++ library: it answers a run with nothing to do at once and loads the module of a
// command (Qt, SQLite; the solver's libraries only for fit and evaluate) only when the command runs.
#include "TalurVersion.h"
#include "app/batch/BatchCommandNames.h"
#include "app/batch/ExitStatus.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The module lies beside the program; links to the program (such as the one in /usr/bin) are followed.
std::string modulePath(const char* module) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, size_t(length)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    return folder + module;
}

} // namespace

int main(int argc, char** argv) {
    using namespace talur::batch;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "talur-batch " << talur::kVersion << '\n';
        return std::cout.flush() ? 0 : 2;
    }
    if (argc < 2)
        return noCommand(std::cerr);
    const CommandName* command = findCommand(argv[1]);
    if (!command)
        return unknownCommand(argv[1], std::cerr);
    const std::string path = modulePath(command->solver ? TALUR_BATCH_SOLVER_MODULE : TALUR_BATCH_MODULE);
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Run = int (*)(int, char**);
    Run run = module ? reinterpret_cast<Run>(dlsym(module, "talur_batch_run")) : nullptr;
    if (!run) {
        const char* reason = dlerror();
        std::cerr << "talur-batch: cannot load " << path << ": " << (reason ? reason : "no entry") << '\n';
        return kFileProblem;
    }
    const int status = run(argc, argv);
    // Everything the command writes is complete and closed by now: taking down the libraries it loaded
    // would only add to the time of every run.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(status);
}
