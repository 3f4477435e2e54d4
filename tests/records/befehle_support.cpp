/*
 * Fixture support for the record-command tests. SetUp builds a program folder and a project
 * folder, creates the project database, takes a working copy and opens `context.cnnX` on it, so
 * every helper and every test reads and writes that copy. `addRecord` fills the tables a record
 * spans, and `rows`, `rowCounts` and `activeIdentifiers` read them back as strings. `hooks` hands
 * the code under test callbacks that log each call into fixture fields and play back queued
 * `choices` as the selection dialog's answer. TearDown closes the connection and restores the
 * process settings SetUp changed.
 */
#include "records/befehle_support.h"

#include "platform/core/FileOps.h"
#include "platform/core/SystemInfo.h"
#include "records/ProjektSpeichern.h"
#include "records/daten_support.h"

#include <QDir>
#include <QFile>

namespace talur::test {

namespace {

// German menu captions keyed by menu item name. The `caption` hook returns an empty QString for
// any name not listed, since `QHash::value` falls back to a default.
const QHash<QString, QString> kCaptions = {
    {QStringLiteral("mnuOEFFNEN"), QStringLiteral("Öffnen")},
    {QStringLiteral("mnuAUSWAHL"), QStringLiteral("Auswahl")},
    {QStringLiteral("mnuLOESCHEN"), QStringLiteral("Löschen")},
    {QStringLiteral("mnuSPEICHERN"), QStringLiteral("Speichern")},
    {QStringLiteral("mnuKOMPRIMIEREN"), QStringLiteral("Komprimieren")},
};

} // namespace

void BefehleFixture::SetUp() {
    qputenv("TALUR_USER", "tester");
    regionalSettings().decimalSeparator = QLatin1Char(',');
    QDir().mkpath(folder.file(QStringLiteral("PROG")));
    QDir().mkpath(folder.file(QStringLiteral("projects/P1")));
    // The folders must exist before the context points at them.
    context.setProgramFolder(folder.file(QStringLiteral("PROG")));
    context.setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"),
                       QStringLiteral("E. B."));
    context.setLanguage(3, QStringLiteral(","));
    createDatabase(projectDb(), QStringLiteral("project"));
    // The working copy is taken only after the project database exists. cnnX then opens that copy,
    // so tests never write to `projectDb()`.
    ProjektSpeichern::arbeitskopieNehmen(context);
    context.cnnX.open(workingCopy());
}

void BefehleFixture::TearDown() {
    context.cnnX.close();
    qunsetenv("TALUR_USER");
    // Resets the separator to the value SetUp set, so a test that changed it does not leak into
    // the next one.
    regionalSettings().decimalSeparator = QLatin1Char(',');
}

// Writes one record across E1, E2, E3 and G0 with fixed values. A1 gets a row only when `boneu` is
// set, and KOM is NULL when `comment` is absent.
void BefehleFixture::addRecord(int32_t id, const QString& ken, bool active, std::optional<bool> boneu,
                               std::optional<QString> comment) {
    Connection& c = context.cnnX;
    c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (%1,%2,%3,%4)")
                  .arg(id)
                  .arg(sqlLiteral(ken))
                  .arg(comment ? sqlLiteral(*comment) : QStringLiteral("NULL"))
                  .arg(active ? 1 : 0));
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[N]) VALUES (%1,100)").arg(id));
    c.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (%1,1,0.1)").arg(id));
    if (boneu)
        c.execute(
            QStringLiteral("INSERT INTO [A1] ([ID],[BONEU]) VALUES (%1,%2)").arg(id).arg(*boneu ? 1 : 0));
    c.execute(QStringLiteral("INSERT INTO [G0] ([ID],[IDOBJEKT]) VALUES (%1,11)").arg(id));
}

QStringList BefehleFixture::rows(const QString& sql) {
    return rowsOf(context.cnnX, sql);
}

// Counts rows for `id` in E1, E2, E3, A1 and G0, in that order. For example, a record added
// without `boneu` gives "1,1,1,0,1".
QString BefehleFixture::rowCounts(int32_t id) {
    QStringList counts;
    for (const char* table : {"E1", "E2", "E3", "A1", "G0"})
        counts << rows(QStringLiteral("SELECT count(*) FROM [%1] WHERE [ID]=%2")
                           .arg(QLatin1String(table))
                           .arg(id))
                      .value(0);
    return counts.join(u',');
}

// Ordered by ID, not by the list's identifier order.
QStringList BefehleFixture::activeIdentifiers() {
    return rows(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [AKT]=true ORDER BY [ID]"));
}

QStringList BefehleFixture::messageTexts() const {
    QStringList texts;
    for (const DialogRecord& record : dialogs.transcript())
        if (record.kind == QLatin1String("message"))
            texts << record.text;
    return texts;
}

void BefehleFixture::growWorkingCopy(int64_t bytes) {
    // Worked number: for 5,000,000 bytes the blob is 4,800,000 zero bytes, which leaves the file
    // below the target.
    const int64_t fill = bytes - 200000; // room for the pages of the tables and the blob's overhead
    context.cnnX.execute(QStringLiteral("CREATE TABLE [FUELLUNG] ([B] BLOB)"));
    context.cnnX.execute(QStringLiteral("INSERT INTO [FUELLUNG] VALUES (zeroblob(%1))").arg(fill));
    // Closing flushes the file. Only then are its size checked and the file padded to exactly
    // `bytes` before reopening.
    context.cnnX.close();
    QFile file(workingCopy());
    ASSERT_LT(file.size(), bytes);
    ASSERT_TRUE(file.resize(bytes));
    context.cnnX.open(workingCopy());
}

RecordHooks BefehleFixture::hooks() {
    RecordHooks h;
    // Logs each mode asked for. With no queued choice it answers "Abbrechen". Otherwise it pops
    // the front choice, runs its optional `choose` callback to change state first, and returns
    // that choice's tag.
    h.showSelection = [this](const QString& mode) {
        modes << mode;
        if (choices.empty())
            return QStringLiteral("Abbrechen");
        Choice choice = choices.front();
        choices.pop_front();
        if (choice.choose)
            choice.choose();
        return choice.tag;
    };
    h.refreshRecordPanel = [this] { ++refreshes; };
    h.setChanged = [this](bool value) { changed = value; };
    h.openForm = [this](int32_t id) { opened.push_back(id); };
    h.showHelp = [this] { ++helps; };
    h.caption = [](const QString& item) { return kCaptions.value(item); };
    return h;
}

void activate(Connection& cnnX, const QStringList& identifiers) {
    QStringList literals;
    for (const QString& ken : identifiers)
        literals << sqlLiteral(ken);
    // Sets AKT for every E1 row, so records not named are switched off, not left as they were.
    cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=([KEN] IN (%1))").arg(literals.join(u',')));
}

} // namespace talur::test
