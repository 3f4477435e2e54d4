/*
 * Dispatches a run on its first argument to the matching command of one module's table, passing
 * that command the remaining arguments.
 */
#include "app/batch/BatchCommands.h"

#include "app/batch/BatchCommandNames.h"

namespace talur::batch {

int runCommand(std::span<const Command> commands, const QStringList& arguments, std::ostream& out,
               std::ostream& err) {
    if (arguments.isEmpty())
        return noCommand(err);
    const std::string name = arguments.front().toStdString();
    // A known name that is absent from this table is reported as unknown.
    if (findCommand(name))
        for (const Command& command : commands)
            if (name == command.name)
                return command.run(arguments.mid(1), out, err);
    return unknownCommand(name, err);
}

} // namespace talur::batch
