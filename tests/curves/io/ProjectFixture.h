#pragma once
// A small project database built in the test from the project schema, with records that exercise the
// curve commands.
#include "platform/core/Database.h"
#include "support/TestSupport.h"

#include <QString>

namespace talur::test {

// The "@project" section of the schema file.
QString projectSchemaSql();

class ProjectFixture {
public:
    // Records: 1 "K1" (three preloading stresses stored out of row order), 2 "STOP" (second stress above
    // SIMAX), 3 "NOE3" (no E3 rows), 4 "ZERO" (zero stiffness), 5 "NOE2" (no parameters), 6 "O'B" (text in
    // a number column), and three whose preloading-stress row numbers cannot be read: 7 "NULLI" (NULL),
    // 8 "TEXTI" (text), 9 "BIGI" (out of the 16-bit range).
    ProjectFixture();
    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_folder.file(name); }
    // A copy of the database under `name` in the same folder, without one column.
    QString copyWithout(const QString& table, const QString& column, const QString& name) const;

private:
    TempFolder m_folder;
    QString m_path;
};

} // namespace talur::test
