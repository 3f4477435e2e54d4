/*
 * Finds TALUR's program folder beside MERIDAN: the candidate folders are tried in order and the
 * first one holding an executable file at the executable() path is returned; the other paths are
 * joined onto a given program folder.
 */
#include "meridan/TalurProgram.h"

#include "platform/core/FileOps.h"
#include "records/RunContext.h"

#include <QFileInfo>

namespace talur {

QStringList TalurProgram::candidates(const QString& meridanFolder) {
    return {files::join(meridanFolder, kProgramTitle), files::join(meridanFolder, QStringLiteral("SOURCE"))};
}

QString TalurProgram::folder(const QString& meridanFolder) {
    for (const QString& candidate : candidates(meridanFolder)) {
        const QFileInfo program(executable(candidate));
        // A file that exists but is not executable does not count, so the next candidate is tried.
        if (program.isFile() && program.isExecutable())
            return candidate;
    }
    return {};
}

QString TalurProgram::executable(const QString& programFolder) {
#ifdef Q_OS_WIN
    return files::join(programFolder, QStringLiteral("talur.exe"));
#else
    return files::join(programFolder, QStringLiteral("talur"));
#endif
}

QString TalurProgram::emptyDatabase(const QString& programFolder) {
    return files::join(programFolder, kProgramTitle + QStringLiteral(".db"));
}

} // namespace talur
