#pragma once
// The command tables of talur-batch: the first argument names the command, the rest are its own.
#include <QStringList>
#include <ostream>
#include <span>

namespace talur::batch {

using CommandRun = int (*)(const QStringList& arguments, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    CommandRun run;
};

// The commands are kept in two modules, so that drawing a page never loads the solver's libraries:
// those without the solver (curves, page, report) and those with it (fit, evaluate).
std::span<const Command> plainCommands();
std::span<const Command> solverCommands();

// arguments without the program name; a command not among `commands` is an unknown one.
int runCommand(std::span<const Command> commands, const QStringList& arguments, std::ostream& out,
               std::ostream& err);
// Every command.
int runBatch(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace talur::batch
