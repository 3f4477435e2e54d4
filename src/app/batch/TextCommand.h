#pragma once
// The frame of the commands that write a text (curves, fit) to --out or to standard output.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <ostream>

namespace talur::batch {

class BatchProject;
class OutputFile;
struct RecordArgs;

// Does the record's work on the open project: the output file (none for standard output) and the record's
// key, which it sets once it has found the record. The exit status.
using TextWork = std::function<int(BatchProject& project, OutputFile* file, int32_t& id)>;

// Refuses an output over the database, opens the project with `tables`, begins the output file, runs
// `work`; a run-time error that ends the work gives its status. The exit status.
int runTextCommand(const RecordArgs& args, const QString& out, const QStringList& tables, std::ostream& err,
                   const TextWork& work);

} // namespace talur::batch
