#include "meridan/ProjectList.h"

#include "meridan/FrameSetup.h"
#include "platform/core/Database.h"
#include "platform/core/RunError.h"
#include "records/DbCheck.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace talur {

namespace {

int countRecords(const QString& database) {
    try {
        Connection project;
        project.openReadOnly(database);
        Recordset rs;
        rs.open(QStringLiteral("SELECT COUNT(*) FROM [E1]"), project);
        return rs.eof() ? -1 : int(rs.value(0).toInt32());
    } catch (const RunError&) {
        return -1;
    }
}

// A journal beside the file (beside the file a link leads to, as the engine names it) is a write that was
// killed half-way or is going on: reading before it is rolled back could show half a write, and rolling it
// back would change the file, so the project is only marked.
bool hasJournal(const QString& database) {
    const QFileInfo info(database);
    const QString file =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QFileInfo::exists(file + QStringLiteral("-journal"));
}

} // namespace

ProjectEntry ProjectList::inspect(const QString& projectFolder, int sprache) {
    ProjectEntry entry;
    const QFileInfo info(projectFolder);
    entry.name = info.fileName();
    entry.folder = info.absoluteFilePath();
    const QString database = FrameSetup::projectDatabasePath(entry.folder);
    if (QFileInfo(database).isFile() && hasJournal(database)) {
        entry.state = ProjectEntry::State::Interrupted;
        return entry;
    }
    const DbProblem problem = DbCheck::check(database, DbKind::Project);
    if (!problem) {
        entry.state = ProjectEntry::State::Ok;
        entry.records = countRecords(database);
        return entry;
    }
    entry.state = problem.kind == DbProblem::Kind::Missing ? ProjectEntry::State::Missing
                                                           : ProjectEntry::State::Damaged;
    entry.problem = DbCheck::describe(problem, sprache);
    return entry;
}

QList<ProjectEntry> ProjectList::scan(const QString& projectsFolder, int sprache) {
    QList<ProjectEntry> entries;
    const QFileInfoList folders =
        QDir(projectsFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders)
        entries << inspect(folder.absoluteFilePath(), sprache);
    return entries;
}

} // namespace talur
