#include "app/batch/BatchCommands.h"

#include "app/batch/BatchCommandNames.h"
#include "app/batch/CurvesCommand.h"
#include "app/batch/EvaluateCommand.h"
#include "app/batch/FitCommand.h"
#include "app/batch/PageCommand.h"
#include "app/batch/ReportCommand.h"


namespace talur::batch {

namespace {

using Run = int (*)(const QStringList& arguments, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    Run run;
};

const Command kCommands[] = {
    {"curves", runCurvesCommand}, {"page", runPageCommand}, {"report", runReportCommand},
    {"fit", runFitCommand},       {"evaluate", runEvaluateCommand},
};

} // namespace

int runBatch(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.isEmpty())
        return noCommand(err);
    const std::string name = arguments.front().toStdString();
    if (findCommand(name))
        for (const Command& command : kCommands)
            if (name == command.name)
                return command.run(arguments.mid(1), out, err);
    return unknownCommand(name, err);
}

} // namespace talur::batch
