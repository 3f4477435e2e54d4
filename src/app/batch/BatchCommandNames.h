#pragma once
// The names of talur-batch's commands and what stands in its usage, without Qt: the program's start
// answers a run that has nothing to do from these alone, before any library of the commands is loaded.
#include <ostream>
#include <span>
#include <string_view>

namespace talur::batch {

struct CommandName {
    const char* name;
    const char* summary;
    bool drawsPage; // lays out a page with widgets, and so needs the widget application and its fonts
    bool solver;    // fits laws to measured points: kept in the module with the solver's libraries
};

// Every command, in the order of the usage.
std::span<const CommandName> commandNames();

// The command called `name`, or none.
const CommandName* findCommand(std::string_view name);

void writeUsage(std::ostream& err);

// The exit status after the error for a run without a command or with an unknown one.
int noCommand(std::ostream& err);
int unknownCommand(std::string_view name, std::ostream& err);

} // namespace talur::batch
