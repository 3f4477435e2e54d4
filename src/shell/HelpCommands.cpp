/*
 * Carries out the help commands against the run's program folder and language, reaching the help
 * window and the desktop only through HelpView. Topic lookup is static: an owner's own number
 * wins, else a fixed table of window names. showHelp and openDocument do their file work inside an
 * ErrorRunner step under a busy cursor, where a missing or unreadable file is thrown as a
 * file-not-found RunError, and call defaultCursor once that scope has closed. Boxes go through
 * dialogs(), in English when SPRACHE is 1 and in German otherwise.
 */
#include "shell/HelpCommands.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "records/RunContext.h"
#include "shell/BusyCursor.h"

#include <QDir>

namespace talur {

namespace {

// The topics of the program's own windows, by their names.
const struct {
    const char* name;
    int topic;
} kWindowTopics[] = {
    {"frmMAIN", 1}, {"mdiAUTOSTART", 10}, {"mdiEINGABE", 20}, {"frmAUSWAHL", 31}, {"mdiSEITE1", 40},
};

// Error prefix for ErrorRunner: SPRACHE 1 selects English, any other value German.
ErrorPrefix prefixFor(int sprache) {
    return sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German;
}

QString documentNotOpened(int sprache, const QString& path) {
    if (sprache == 1)
        return QStringLiteral("No program is set up to open HTML documents. You will find the file at") +
               kLineBreak + path;
    return QStringLiteral("Für HTML-Dokumente ist kein Programm eingerichtet. Sie finden die Datei unter") +
           kLineBreak + path;
}

QString textCompactionHelp(int sprache) {
    if (sprache == 1)
        return QStringLiteral("Every change makes the database file grow; space that is no longer used is "
                              "only given back when the file is compacted.") +
               kLineBreak +
               QStringLiteral("Compacting rewrites the working copy without the unused space before it is "
                              "saved. No data are lost, and the project database is written only by Save.");
    return QStringLiteral(
               "Die Datenbankdatei wächst mit jeder Änderung; nicht mehr genutzter Platz wird erst "
               "beim Komprimieren wieder frei.") +
           kLineBreak +
           QStringLiteral(
               "Beim Komprimieren wird die Arbeitskopie ohne den ungenutzten Platz neu geschrieben, "
               "bevor sie gespeichert wird. Dabei gehen keine Daten verloren; die Projektdatenbank "
               "wird erst beim Speichern geschrieben.");
}

RunError fileNotFound(const QString& path) {
    return RunError(err::FileNotFound, standardDescription(err::FileNotFound) + QStringLiteral(": ") + path);
}

} // namespace

HelpCommands::HelpCommands(const RunContext& context, HelpView& view) : m_context(context), m_view(view) {}

// An own number above 0 wins; otherwise the name is looked up in kWindowTopics, so mdiEINGABE
// gives 20; an unknown name without a number gives 0.
int HelpCommands::topicOf(const HelpOwner& owner) {
    if (owner.number > 0)
        return owner.number;
    for (const auto& entry : kWindowTopics)
        if (owner.name == QLatin1String(entry.name))
            return entry.topic;
    return 0;
}

int HelpCommands::topicOf(const QList<HelpOwner>& chain, const HelpOwner& mainWindow) {
    // The first owner in the chain with a nonzero topic decides; only when none has one is the
    // main window asked, which gives 1 when it is named frmMAIN and has no number of its own.
    for (const HelpOwner& owner : chain)
        if (const int topic = topicOf(owner))
            return topic;
    return topicOf(mainWindow);
}

HelpMenuStates HelpCommands::menuStates() const {
    const QString folder = m_context.programFolder();
    return {helpFileExists(folder, HelpDocument::Hilfe), helpFileExists(folder, HelpDocument::ReadMe),
            helpFileExists(folder, HelpDocument::Hinweise)};
}

bool HelpCommands::showHelp(int topic, bool modal) {
    bool shown = false;
    {
        BusyCursor busy;
        ErrorRunner runner(QStringLiteral("?/Hilfe"), prefixFor(m_context.SPRACHE()));
        runner.step([&] {
            const QString path = helpFilePath(m_context.programFolder(), HelpDocument::Hilfe);
            // A document that cannot be loaded becomes a file-not-found RunError inside the step,
            // and shown stays false.
            if (!m_view.loadTopic(path, topic))
                throw fileNotFound(path);
            shown = true;
        });
    }
    defaultCursor();
    if (!shown)
        return false;
    m_view.presentHelp(modal);
    return true;
}

void HelpCommands::openDocument(HelpDocument document, const QString& title) {
    QString path;
    // Starts true, so a missing file, already reported through the thrown RunError, does not also
    // bring up the no-application box.
    bool opened = true;
    {
        BusyCursor busy;
        ErrorRunner runner(title, prefixFor(m_context.SPRACHE()));
        runner.step([&] {
            path = helpFilePath(m_context.programFolder(), document);
            if (!helpFileExists(m_context.programFolder(), document))
                throw fileNotFound(path);
            opened = m_view.openDocument(QUrl::fromLocalFile(path));
        });
    }
    defaultCursor();
    // Without an application the user can still open the file: say where it is.
    if (!opened)
        dialogs().message(documentNotOpened(m_context.SPRACHE(), QDir::toNativeSeparators(path)), MsgButtons::Ok,
                          MsgIcon::Information, title);
}

void HelpCommands::saveQuestionHelp(const QString& title) {
    // Modal because the Save question's box is still waiting for its answer.
    if (helpFileExists(m_context.programFolder(), HelpDocument::Hilfe))
        showHelp(kSaveTopic, true);
    else
        explainCompaction(m_context.SPRACHE(), title);
}

void HelpCommands::explainCompaction(int sprache, const QString& title) {
    dialogs().message(textCompactionHelp(sprache), MsgButtons::Ok, MsgIcon::Information, title);
}

} // namespace talur
