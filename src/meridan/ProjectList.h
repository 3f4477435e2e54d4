#pragma once
// The project folders of a projects folder as MERIDAN lists them. Only read: a project database is opened
// read-only and a folder that is missing its database or holds a damaged one is shown as such, never
// repaired, rewritten or removed.
#include <QList>
#include <QString>

namespace talur {

struct ProjectEntry {
    enum class State {
        Ok,          // a TALUR project database
        Missing,     // the folder holds no TALUR.db
        Damaged,     // TALUR.db is not a TALUR project database
        Interrupted, // a write was killed half-way; TALUR rolls it back when it opens the project
    };
    QString name;   // folder name, the PROJEKT of the ADMIN row
    QString folder; // absolute path of the project folder
    State state = State::Missing;
    int records = -1; // rows of E1; -1 when they cannot be counted
    QString problem;  // what is wrong, in the language asked for; empty when Ok

    bool canStart() const { return state == State::Ok || state == State::Interrupted; }
};

class ProjectList {
public:
    // The sub-folders (hidden ones left out), sorted by name without regard to case.
    static QList<ProjectEntry> scan(const QString& projectsFolder, int sprache);
    static ProjectEntry inspect(const QString& projectFolder, int sprache);
};

} // namespace talur
