#pragma once
// Exit statuses of talur-batch, shared by the program's start and its commands.

namespace talur::batch {

enum ExitStatus : int {
    kSuccess = 0,
    kBadArguments = 1,     // also an output that would replace the database
    kFileProblem = 2,      // missing, locked or unreadable file, not a TALUR database, output not written
    kUnknownRecord = 3,    // no such record, or a record without parameters
    kComputationFailed = 4 // a read or a computation reported an error
};

} // namespace talur::batch
