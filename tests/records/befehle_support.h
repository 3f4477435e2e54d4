#pragma once
// A working copy and its project database in a temporary installation, for the record commands, the
// selection and compaction. The commands' windows are stood in for by scripted hooks.
#include "platform/core/ScriptedDialogService.h"
#include "records/RecordCommands.h"
#include "records/RunContext.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace talur::test {

class BefehleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString workingCopy() const { return context.XMDBPFAD(); }
    QString projectDb() const { return context.projectDatabasePath(); }

    // A record with rows in every table: E1, E2, one E3 row, A1 (BONEU as given, none when nullopt) and a
    // G0 row.
    void addRecord(int32_t id, const QString& ken, bool active, std::optional<bool> boneu = false,
                   std::optional<QString> comment = std::nullopt);
    QStringList rows(const QString& sql);
    // How many rows of the record with this key each of E1, E2, E3, A1, G0 holds, as "1,1,1,1,1".
    QString rowCounts(int32_t id);
    QStringList activeIdentifiers();
    QStringList messageTexts() const;
    // Makes the working copy exactly this many bytes long (filling a blob table first, then padding the
    // file), with cnnX open on it again.
    void growWorkingCopy(int64_t bytes);

    RecordHooks hooks();
    // The selection dialog's stand-in: each call takes the next answer (the Tag it leaves) and runs the
    // action that comes with it, as the user's choice would.
    struct Choice {
        QString tag;
        std::function<void()> choose;
    };
    std::deque<Choice> choices;
    QStringList modes; // modes the dialog was shown in
    std::vector<int32_t> opened;
    std::optional<bool> changed;
    int refreshes = 0;
    int helps = 0;

    TempFolder folder;
    RunContext context;
    ScopedScriptedDialogs dialogs;
};

// Sets AKT of exactly the records with these identifiers.
void activate(Connection& cnnX, const QStringList& identifiers);

} // namespace talur::test
