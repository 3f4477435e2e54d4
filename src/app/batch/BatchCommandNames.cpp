/*
 * Holds the fixed table of talur-batch's commands, each with its summary and two flags. It looks
 * commands up by name, writes the usage in table order, and reports a run without a known command
 * by writing the error and usage and returning kBadArguments.
 */
#include "app/batch/BatchCommandNames.h"

#include "app/batch/ExitStatus.h"

namespace talur::batch {

namespace {

// The table order is the usage order; the third field marks commands that draw a page, the fourth
// those that need the solver.
const CommandName kNames[] = {
    {"curves", "compression and Mohr failure curves of one record", false, false},
    {"page", "the printed output page of one record as PDF, PNG or SVG", true, false},
    {"report", "the printed pages of several records in one PDF", true, false},
    {"fit", "the stiffness law of one record fitted to its measured points", false, true},
    {"evaluate", "the oedometer evaluation of one record's measured points", false, true},
};

} // namespace

std::span<const CommandName> commandNames() {
    return kNames;
}

const CommandName* findCommand(std::string_view name) {
    // The match is exact and case-sensitive; the returned pointer points into the static table, so
    // it stays valid for the whole run.
    for (const CommandName& command : kNames)
        if (name == command.name)
            return &command;
    return nullptr;
}

void writeUsage(std::ostream& err) {
    err << "usage: talur-batch COMMAND [OPTIONS]\ncommands:\n";
    for (const CommandName& command : kNames)
        err << "  " << command.name << "  " << command.summary << '\n';
}

int noCommand(std::ostream& err) {
    err << "talur-batch: no command given\n";
    writeUsage(err);
    return kBadArguments;
}

int unknownCommand(std::string_view name, std::ostream& err) {
    err << "talur-batch: unknown command " << name << '\n';
    writeUsage(err);
    return kBadArguments;
}

} // namespace talur::batch
