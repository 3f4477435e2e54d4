// The commands that fit laws to measured points, and so need the solver's libraries.
#include "app/batch/BatchCommands.h"
#include "app/batch/EvaluateCommand.h"
#include "app/batch/FitCommand.h"

namespace talur::batch {

std::span<const Command> solverCommands() {
    static const Command commands[] = {{"fit", runFitCommand}, {"evaluate", runEvaluateCommand}};
    return commands;
}

} // namespace talur::batch
