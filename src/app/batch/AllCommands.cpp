// Every command in one table, for a caller that has both modules' code at hand (the tests). Its own
// file: a module that took it would take the other module's commands with it.
#include "app/batch/BatchCommands.h"

#include <vector>

namespace talur::batch {

int runBatch(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    std::vector<Command> all(plainCommands().begin(), plainCommands().end());
    all.insert(all.end(), solverCommands().begin(), solverCommands().end());
    return runCommand(all, arguments, out, err);
}

} // namespace talur::batch
