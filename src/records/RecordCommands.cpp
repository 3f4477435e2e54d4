/*
 * Runs the file-menu record commands against the working-copy connection cnnX and reaches every
 * window only through the hooks it was given. Each command wraps its steps in an ErrorRunner
 * titled with the menu item's caption. When step() returns false, the command stops. Open, Select
 * and Delete first show the selection dialog and go on only when it returns OK. Select and Delete
 * set the changed flag, and Save clears it only when the copy into the project through
 * ProjektSpeichern succeeded.
 */
#include "records/RecordCommands.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/FileOps.h"
#include "platform/core/NumberFormat.h"
#include "records/Komprimieren.h"
#include "records/ProjektSpeichern.h"
#include "records/Satzbestand.h"
#include "records/Transaktion.h"

#include <QApplication>
#include <utility>
#include <vector>

namespace talur {

namespace {

// The Tag the selection dialog leaves when the user confirmed; any other value ends the command.
const QString kOk = QStringLiteral("OK");

// sprache 1 gives English and any other value German; the same holds for the texts below and for
// prefixFor.
QString textNoRecord(int sprache) {
    return sprache == 1 ? QStringLiteral("There is no selected file!")
                        : QStringLiteral("Es gibt keinen aktuellen Datensatz!");
}

QString textOnlyOne(int sprache) {
    return sprache == 1 ? QStringLiteral("Only one file can be opened!")
                        : QStringLiteral("Es kann nur ein aktueller Datensatz geöffnet werden!");
}

QString textDeleted(const QString& ken, int sprache) {
    return sprache == 1 ? QStringLiteral("File ") + ken + QStringLiteral(" will be deleted!")
                        : QStringLiteral("Datensatz ") + ken + QStringLiteral(" wird gelöscht!");
}

ErrorPrefix prefixFor(int sprache) {
    return sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German;
}

} // namespace

RecordCommands::RecordCommands(RunContext& context, RecordHooks hooks)
    : m_context(context), m_hooks(std::move(hooks)) {}

QString RecordCommands::title(const char* item) const {
    // Without a caption hook, boxes get an empty title.
    return m_hooks.caption ? m_hooks.caption(QString::fromLatin1(item)) : QString();
}

QString RecordCommands::sizeQuestion(float megabytes, int sprache) {
    const QString size = formatGeneralSingle(megabytes);
    if (sprache == 1)
        return QStringLiteral("Database reaches ") + size + QStringLiteral(" MB! ") + kLineBreak +
               QStringLiteral("Do you want to compact the file?");
    return QStringLiteral("Datenbank hat ") + size + QStringLiteral(" MB erreicht! ") + kLineBreak +
           QStringLiteral("Soll die Datei komprimiert werden?");
}

void RecordCommands::open() {
    const int sprache = m_context.SPRACHE();
    const QString caption = title("mnuOEFFNEN");
    ErrorRunner runner(caption, prefixFor(sprache));
    // Open needs exactly one active record; otherwise the user may choose again.
    for (;;) {
        if (m_hooks.showSelection(QStringLiteral("O")) != kOk)
            return;
        int count = 0;
        int32_t id = 0;
        runner.step([&] {
            Recordset rs;
            rs.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE [AKT]=true and [ID]>0 ORDER BY [KEN]"),
                    m_context.cnnX);
            count = rs.recordCount();
            // The key is read only when there is exactly one row; with several rows, the loop asks
            // again.
            if (count == 1)
                id = rs.value(0).toInt32();
            rs.close();
        });
        if (runner.failed())
            return;
        if (count == 1) {
            m_hooks.openForm(id);
            return;
        }
        // No active record gives textNoRecord, and two or more give textOnlyOne. OK shows the
        // selection again, and Cancel ends Open.
        const QString text = count == 0 ? textNoRecord(sprache) : textOnlyOne(sprache);
        if (dialogs().message(text, MsgButtons::OkCancel, MsgIcon::Exclamation, caption) != MsgAnswer::Ok)
            return;
    }
}

void RecordCommands::select() {
    if (m_hooks.showSelection(QStringLiteral("A")) != kOk)
        return;
    ErrorRunner runner(title("mnuAUSWAHL"), prefixFor(m_context.SPRACHE()));
    // A failed refresh ends this step, but the flag below is still set.
    runner.step([&] { m_hooks.refreshRecordPanel(); });
    // Even an unchanged selection counts: the user confirmed a choice.
    m_hooks.setChanged(true);
}

void RecordCommands::deleteRecord(Connection& cnnX, int32_t id) {
    // commit is reached only after every DELETE has run; a DELETE that throws leaves the loop
    // before it.
    Transaktion transaction(cnnX);
    // The optional tables only in projects that have them.
    for (const char* table : Satzbestand::kTabellen)
        if (cnnX.hasTable(QLatin1String(table)))
            cnnX.execute(QStringLiteral("DELETE FROM [%1] WHERE [ID]=%2").arg(QLatin1String(table)).arg(id));
    transaction.commit();
}

void RecordCommands::remove() {
    if (m_hooks.showSelection(QStringLiteral("L")) != kOk)
        return;
    const int sprache = m_context.SPRACHE();
    const QString caption = title("mnuLOESCHEN");
    ErrorRunner runner(caption, prefixFor(sprache));
    std::vector<std::pair<int32_t, QString>> active;
    // Keys of 0 and below are never offered for selection; their rows (shared settings) are not the user's
    // to delete here.
    bool carryOn = runner.step([&] {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [AKT]=true AND [ID]>0 ORDER BY [KEN]"),
                m_context.cnnX);
        // All rows are read and the recordset is closed before any delete runs. A null KEN gives
        // an empty identifier in the question.
        for (; !rs.eof(); rs.moveNext())
            active.emplace_back(rs.value(QStringLiteral("ID")).toInt32(),
                                rs.isNull(QStringLiteral("KEN")) ? QString()
                                                                 : rs.value(QStringLiteral("KEN")).toText());
        rs.close();
    });
    // Cancel on one record skips only that record, and the loop goes on to the next. The loop
    // stops once the query or a delete failed.
    for (size_t i = 0; carryOn && i < active.size(); ++i) {
        const auto& [id, ken] = active[i];
        if (dialogs().message(textDeleted(ken, sprache), MsgButtons::OkCancel, MsgIcon::Exclamation,
                              caption) == MsgAnswer::Ok)
            carryOn = runner.step([&] { deleteRecord(m_context.cnnX, id); });
    }
    // Whatever was deleted before a Cancel must still reach the closing question.
    runner.step([&] { m_hooks.refreshRecordPanel(); });
    // Set even when nothing was deleted, as select does.
    m_hooks.setChanged(true);
}

bool RecordCommands::save() {
    return saveWith(false);
}

bool RecordCommands::saveForClosing() {
    return saveWith(true);
}

bool RecordCommands::saveWith(bool throwCopyError) {
    const int sprache = m_context.SPRACHE();
    const QString caption = title("mnuSPEICHERN");
    ErrorRunner runner(caption, prefixFor(sprache));
    float size = 0.0f;
    // A failed size reading ends Save before any copy and leaves the flag as it was.
    if (!runner.step([&] { size = Komprimieren::megabytes(files::fileSize(m_context.XMDBPFAD())); }))
        return false;
    // Above 10 MB the user is offered compaction first. Neither the answer nor compact's result
    // stops the copy that follows.
    if (size > 10.0f) {
        const MsgAnswer answer = dialogs().messageWithHelp(sizeQuestion(size, sprache), MsgButtons::YesNo,
                                                           MsgIcon::Question, caption, m_hooks.showHelp);
        if (answer == MsgAnswer::Yes)
            compact();
    }
    bool copied = false;
    const auto copy = [&] {
        // Only the Gespeichert outcome counts as copied; every other outcome makes Save return
        // false.
        copied = ProjektSpeichern(m_context, caption).ausfuehren() == ProjektSpeichern::Ergebnis::Gespeichert;
    };
    // For closing, the copy runs outside the runner, so its RunError reaches the caller instead of
    // being handled here.
    if (throwCopyError)
        copy();
    else
        runner.step(copy);
    // Changes that did not reach the project keep the flag, so closing still asks.
    if (copied)
        m_hooks.setChanged(false);
    return copied;
}

bool RecordCommands::compact() {
    return Komprimieren(m_context, title("mnuKOMPRIMIEREN")).run();
}

} // namespace talur
