#include "app/batch/BatchCommands.h"

#include "app/batch/CurvesCommand.h"
#include "app/batch/EvaluateCommand.h"
#include "app/batch/FitCommand.h"
#include "app/batch/PageCommand.h"
#include "app/batch/ReportCommand.h"

#include <cstring>

namespace talur::batch {

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& arguments, std::ostream& out, std::ostream& err);
    const char* summary;
};

const Command kCommands[] = {
    {"curves", runCurvesCommand, "compression and Mohr failure curves of one record"},
    {"page", runPageCommand, "the printed output page of one record as PDF, PNG or SVG"},
    {"report", runReportCommand, "the printed pages of several records in one PDF"},
    {"fit", runFitCommand, "the stiffness law of one record fitted to its measured points"},
    {"evaluate", runEvaluateCommand, "the oedometer evaluation of one record's measured points"},
};

void usage(std::ostream& err) {
    err << "usage: talur-batch COMMAND [OPTIONS]\ncommands:\n";
    for (const Command& command : kCommands)
        err << "  " << command.name << "  " << command.summary << '\n';
}

} // namespace

bool commandDrawsPage(const char* command) {
    return command && (std::strcmp(command, "page") == 0 || std::strcmp(command, "report") == 0);
}

int runBatch(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.isEmpty()) {
        err << "talur-batch: no command given\n";
        usage(err);
        return kBadArguments;
    }
    for (const Command& command : kCommands)
        if (arguments.front() == QLatin1String(command.name))
            return command.run(arguments.mid(1), out, err);
    err << "talur-batch: unknown command " << arguments.front().toStdString() << '\n';
    usage(err);
    return kBadArguments;
}

} // namespace talur::batch
