/*
 * Runs the closing of the main window in two phases. query decides whether closing may go on: it
 * asks about unsaved changes, saves them, and on failure offers to end anyway while keeping the
 * working copy. It also starts the frame program when needed. unload then closes the windows and
 * connections, records the frame program for the user when not standalone, and deletes the working
 * copy unless m_keepWorkingCopy was set in query. The flag thus links the two phases, so query
 * must run before unload.
 */
#include "shell/Closing.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"
#include "records/DbAdmin.h"
#include "records/ProjektStand.h"
#include "shell/Product.h"

namespace talur {

namespace {

const QString kUnloadTitle = QStringLiteral("frmMAIN / Unload");
const QString kQuitItem = QStringLiteral("mnuBEENDEN");

} // namespace

Closing::Closing(RunContext& context, Connection& archive, ClosingView& view)
    : m_context(context), m_archive(archive), m_view(view) {}

QString Closing::textSaveQuestion(const QString& projekt, int sprache) {
    return sprache == 1
               ? QStringLiteral("Do you want to save changes to project ") + projekt + QStringLiteral("?")
               : QStringLiteral("Sollen die Änderungen in Projekt ") + projekt +
                     QStringLiteral(" gespeichert werden?");
}

// Only a working copy that is there is promised to the next start.
QString Closing::textSaveFailed(const QString& projekt, const QString& reason, const QString& workingCopy,
                                bool kept, int sprache) {
    // An empty reason leaves out the whole line, including its line break.
    const QString why = reason.isEmpty() ? QString() : reason + kLineBreak;
    if (sprache == 1)
        return QStringLiteral("The changes to project ") + projekt + QStringLiteral(" could not be saved.") +
               kLineBreak + why + QStringLiteral("The working copy ") + workingCopy +
               (kept ? QStringLiteral(" is kept; the next start offers to take it over.")
                     : QStringLiteral(" is no longer there; the changes cannot be recovered.")) +
               kLineBreak + QStringLiteral("OK ends the program, Cancel returns to it.");
    return QStringLiteral("Die Änderungen in Projekt ") + projekt +
           QStringLiteral(" konnten nicht gespeichert werden.") + kLineBreak + why +
           QStringLiteral("Die Arbeitskopie ") + workingCopy +
           (kept ? QStringLiteral(" bleibt erhalten; beim nächsten Start wird angeboten, sie zu übernehmen.")
                 : QStringLiteral(" ist nicht mehr vorhanden; die Änderungen können nicht wiederhergestellt "
                                  "werden.")) +
           kLineBreak + QStringLiteral("OK beendet das Programm, Abbrechen kehrt zum Programm zurück.");
}

// Permission and path errors get a sentence that names the project file or its folder. Any other
// error shows only its number and description. Otherwise that number and description follow the
// sentence in parentheses.
QString Closing::saveFailureReason(const RunError& error) const {
    const bool en = m_context.SPRACHE() == 1;
    const QString project = m_context.projectDatabasePath();
    QString reason;
    if (error.number() == err::PermissionDenied)
        reason =
            en ? QStringLiteral("The project database ") + project +
                     QStringLiteral(" is write-protected, or no file may be created in its folder.")
               : QStringLiteral("Die Projektdatenbank ") + project +
                     QStringLiteral(" ist schreibgeschützt, oder in ihrem Ordner darf keine Datei angelegt "
                                    "werden.");
    else if (error.number() == err::PathNotFound)
        reason = en ? QStringLiteral("The project folder ") + files::parentFolder(project) +
                          QStringLiteral(" cannot be reached.")
                    : QStringLiteral("Der Projektordner ") + files::parentFolder(project) +
                          QStringLiteral(" ist nicht erreichbar.");
    const QString detail = QStringLiteral("%1: %2").arg(error.number()).arg(error.description());
    return reason.isEmpty() ? detail
                            : reason + kLineBreak + QStringLiteral("(") + detail + QStringLiteral(")");
}

// The frame program is looked for in the parent folder of the program folder, with ".exe" added on
// Windows.
QString Closing::frameProgramPath() const {
#ifdef Q_OS_WIN
    const QString name = kFrameProgram + QStringLiteral(".exe");
#else
    const QString name = kFrameProgram;
#endif
    return files::join(files::parentFolder(m_context.programFolder()), name);
}

bool Closing::query(CloseReason reason, bool returnToFrame) {
    // Only a close by the close box or by code asks about changes; other reasons go on without a
    // question.
    const bool asked = reason == CloseReason::CloseBox || reason == CloseReason::Code;
    if (asked && m_view.changed()) {
        const MsgAnswer answer =
            dialogs().message(textSaveQuestion(m_context.PROJEKT(), m_context.SPRACHE()),
                              MsgButtons::YesNoCancel, MsgIcon::Question, m_view.caption(kQuitItem));
        if (answer == MsgAnswer::Cancel)
            return false;
        // Cancel, or a failed save that the user then cancels, stops the close. No goes on without
        // saving, and the working copy is later deleted.
        if (answer == MsgAnswer::Yes && !saveOnClosing())
            return false;
    }
    // Nobody can be asked when the session ends: unsaved changes stay in the working copy,
    // which the next start offers to recover.
    if (reason == CloseReason::System && m_view.changed())
        m_keepWorkingCopy = true;
    // The frame program is started only when its file exists; a missing file does not stop the
    // close.
    if (reason == CloseReason::CloseBox || returnToFrame) {
        const QString program = frameProgramPath();
        if (files::fileExists(program))
            m_view.launchFrameProgram(program);
    }
    return true;
}

// Saving failed: the working copy stays, so the next start can recover the changes.
bool Closing::saveOnClosing() {
    // A RunError from saveChanges becomes the reason shown to the user. A plain false return fails
    // with an empty reason, so the message has no reason line.
    QString reason;
    bool saved = false;
    try {
        saved = m_view.saveChanges();
    } catch (const RunError& error) {
        reason = saveFailureReason(error);
    }
    if (saved)
        return true;
    QString workingCopy;
    try {
        // If the working copy path cannot be read, "?" is shown in its place.
        workingCopy = m_context.XMDBPFAD();
    } catch (const RunError&) {
        workingCopy = QStringLiteral("?");
    }
    const MsgAnswer answer = dialogs().message(
        textSaveFailed(m_context.PROJEKT(), reason, workingCopy, files::fileExists(workingCopy),
                       m_context.SPRACHE()),
        MsgButtons::OkCancel, MsgIcon::Exclamation, m_view.caption(kQuitItem));
    if (answer == MsgAnswer::Cancel)
        return false;
    // OK ends the program without the changes being saved, so the working copy must survive
    // unload.
    m_keepWorkingCopy = true;
    return true;
}

// Each step is handed to the runner on its own. The archive connections exist only when not
// standalone, and the working copy is handled after all connections are closed.
void Closing::unload() {
    ErrorRunner runner(kUnloadTitle, m_context.SPRACHE() == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    const bool standalone = m_context.isStandalone();
    runner.run({
        [&] { m_view.closeWindows(); },
        [&] {
            // The frame program is written for the user through the archive, so this step comes
            // before the archive is closed.
            if (!standalone)
                DbAdmin(m_archive).writeProg(m_context.BENUTZER(), kFrameProgram);
        },
        [&] {
            if (!standalone) {
                m_archive.close();
                m_context.cnnX_V.close();
            }
        },
        [&] { m_context.cnnX.close(); },
        [&] {
            // ProjektStand::verwerfen is called with the working copy path before the file itself
            // is deleted.
            if (!m_keepWorkingCopy) {
                ProjektStand::verwerfen(m_context.XMDBPFAD());
                files::deleteFile(m_context.XMDBPFAD());
            }
        },
    });
}

} // namespace talur
