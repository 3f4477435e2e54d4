/*
 * Runs the shared steps of a text-writing command in order: it refuses an output over the
 * database, opens the project, begins the optional output file, then runs the command's work. Any
 * RunError becomes an exit status.
 */
#include "app/batch/TextCommand.h"

#include "platform/core/RunError.h"
#include "app/batch/BatchArgs.h"
#include "app/batch/BatchProject.h"
#include "app/batch/OutputFile.h"

#include <memory>

namespace talur::batch {

int runTextCommand(const RecordArgs& args, const QString& out, const QStringList& tables, std::ostream& err,
                   const TextWork& work) {
    if (const int status = refuseOutputOverDatabase(args.db, out, err); status != kSuccess)
        return status;
    BatchProject project;
    if (const int status = project.open(args, tables, err); status != kSuccess)
        return status;
    std::unique_ptr<OutputFile> file;
    if (const int status = beginOutput(out, file, err); status != kSuccess)
        return status;
    // The work takes `id` by reference and may set it once it finds the record, so a later
    // RunError reports the record that was found.
    int32_t id = args.id.value_or(0);
    try {
        return work(project, file.get(), id);
    } catch (const RunError& e) {
        return project.errorStatus(e, id, err);
    }
}

} // namespace talur::batch
