// Kept apart from the solver's commands: the module of these links nothing of the solver.
#include "app/batch/BatchCommands.h"
#include "app/batch/CurvesCommand.h"
#include "app/batch/PageCommand.h"
#include "app/batch/ReportCommand.h"

namespace talur::batch {

std::span<const Command> plainCommands() {
    static const Command commands[] = {
        {"curves", runCurvesCommand}, {"page", runPageCommand}, {"report", runReportCommand}};
    return commands;
}

} // namespace talur::batch
