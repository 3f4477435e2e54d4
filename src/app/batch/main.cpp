// talur-batch: headless commands over a project database; no display needed. The program itself links
// nothing but the C++ library: it answers a run with nothing to do at once and loads the commands' module
// (Qt, SQLite, the solver) only for a command that runs.
#include "TalurVersion.h"
#include "app/batch/BatchCommandNames.h"
#include "app/batch/ExitStatus.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// The module lies beside the program; links to the program (such as the one in /usr/bin) are followed.
std::string modulePath() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, size_t(length)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    return folder + TALUR_BATCH_MODULE;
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
    if (!findCommand(argv[1]))
        return unknownCommand(argv[1], std::cerr);
    const std::string path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Run = int (*)(int, char**);
    Run run = module ? reinterpret_cast<Run>(dlsym(module, "talur_batch_run")) : nullptr;
    if (!run) {
        const char* reason = dlerror();
        std::cerr << "talur-batch: cannot load " << path << ": " << (reason ? reason : "no entry") << '\n';
        return kFileProblem;
    }
    return run(argc, argv);
}
