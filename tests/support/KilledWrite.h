#pragma once
// What a program killed in the middle of a write leaves behind, made without killing anything: while a
// connection holds a write transaction whose changed pages already went into the file, the file and its
// rollback journal are copied with plain file copies, as they stand on disk.
#include "platform/core/Database.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace talur::test {

// Writes enough that a tiny cache spills into the file: all comments changed, the parameters gone, and a
// table of blobs.
inline QString largeWrite() {
    return QStringLiteral(
        "UPDATE [E1] SET [KOM]='halb'; DELETE FROM [E2]; CREATE TABLE [HALB] ([B] BLOB);"
        "INSERT INTO [HALB] WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
        "SELECT randomblob(4000) FROM n");
}

// Gives `target` and `target`-journal as a writer killed half-way through `sql` on `database` leaves
// them (target is another path). The database itself stays as it was.
inline void leaveKilledWrite(const QString& database, const QString& target,
                             const QString& sql = largeWrite()) {
    Connection writer;
    writer.open(database);
    // A tiny cache makes the engine write changed pages into the file before the commit.
    writer.execute(QStringLiteral("PRAGMA cache_size=2"));
    writer.execute(QStringLiteral("BEGIN"));
    writer.execute(sql);
    const QString journal = QStringLiteral("-journal");
    QFile::remove(target + journal);
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(database, target));
    ASSERT_TRUE(QFile::copy(database + journal, target + journal));
    writer.execute(QStringLiteral("ROLLBACK"));
}

} // namespace talur::test
