#include "records/ProjektSpeichern.h"

#include "platform/core/DialogService.h"
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"
#include "records/Abgleich.h"
#include "records/DbCheck.h"
#include "records/Hourglass.h"
#include "records/ProjektSperre.h"
#include "records/ProjektStand.h"
#include "records/Satzbestand.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace talur {

namespace {

// Beside the project: who saved into it last, to name them in a merge's questions.
QString notizPfad(const QString& project) {
    const QFileInfo info(project);
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical) + QStringLiteral(".zuletzt");
}

} // namespace

void ProjektSpeichern::notieren(const QString& project, const QString& benutzer) {
    QSaveFile file(notizPfad(project));
    // Only a name for the questions of a later merge: a save does not fail for it.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(benutzer.toUtf8() + '\n');
        file.commit();
    }
}

namespace {

// Copies the project while nobody writes it; gives the state copied. A project written during the copy
// is copied again.
ProjektStand kopieren(const QString& project, const QString& target) {
    for (int attempt = 0;; ++attempt) {
        const ProjektStand vorher = ProjektStand::lesen(project);
        files::copyDatabase(project, target, files::TargetMode::NewFile);
        const ProjektStand nachher = ProjektStand::lesen(project);
        if (vorher.gleich(nachher) || attempt == 4)
            return vorher.gleich(nachher) ? nachher : ProjektStand();
    }
}

QString ergebnisPfad(const QString& workingCopy) {
    return files::join(files::parentFolder(workingCopy), QStringLiteral("TALUR_ABGLEICH.db"));
}

} // namespace

ProjektSpeichern::ProjektSpeichern(RunContext& context, QString title)
    : m_context(context), m_title(std::move(title)) {}

void ProjektSpeichern::resteEntfernen(const QString& workingCopy) {
    const QString base = ProjektStand::basisPfad(workingCopy);
    const QString merge = ergebnisPfad(workingCopy);
    files::removeCopyLeftovers(base);
    files::removeCopyLeftovers(merge);
    for (const QString& rest : {base + QStringLiteral(".alt"), ProjektStand::standPfad(workingCopy) +
                                QStringLiteral(".neu"), merge, merge + QStringLiteral("-journal")})
        files::deleteFile(rest);
}

QString ProjektSpeichern::letzterBenutzer(const QString& projectDatabase) {
    QFile file(notizPfad(projectDatabase));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(200)).trimmed();
}

QString ProjektSpeichern::textUeberschreiben(const QString& projekt, bool gewiss, int sprache) {
    if (sprache == 1)
        return QStringLiteral("Project ") + projekt +
               (gewiss ? QStringLiteral(" was saved by another user since you opened it")
                       : QStringLiteral(" may have been saved by another user since you opened it")) +
               QStringLiteral(", and the state you started from is not at hand, so the changes cannot be "
                              "merged.") +
               kLineBreak + QStringLiteral("Do you want to overwrite the other user's changes?");
    return QStringLiteral("Projekt ") + projekt +
           (gewiss ? QStringLiteral(" wurde seit dem Öffnen von einem anderen Benutzer gespeichert")
                   : QStringLiteral(" wurde seit dem Öffnen möglicherweise von einem anderen Benutzer "
                                    "gespeichert")) +
           QStringLiteral(", und der Stand, von dem Sie ausgingen, liegt nicht vor; die Änderungen können "
                          "nicht zusammengeführt werden.") +
           kLineBreak + QStringLiteral("Sollen die Änderungen des anderen Benutzers überschrieben werden?");
}

void ProjektSpeichern::arbeitskopieGenommen(RunContext& context, const ProjektStand& stand) {
    try {
        const QString workingCopy = context.XMDBPFAD();
        if (stand.vorhanden())
            ProjektStand::festhalten(stand, workingCopy);
        else
            ProjektStand::verwerfen(workingCopy);
    } catch (const RunError&) {
        // Without a base the next Save asks before it overwrites; the work goes on.
    }
}

void ProjektSpeichern::arbeitskopieNehmen(RunContext& context) {
    const ProjektStand stand = kopieren(context.projectDatabasePath(), context.XMDBPFAD());
    arbeitskopieGenommen(context, stand);
}

QString ProjektSpeichern::anderer(const QString& project) const {
    const QString name = letzterBenutzer(project);
    if (!name.isEmpty())
        return name;
    return m_context.SPRACHE() == 1 ? QStringLiteral("another user") : QStringLiteral("einem anderen Benutzer");
}

ProjektSpeichern::Ergebnis ProjektSpeichern::ausfuehren() {
    const int sprache = m_context.SPRACHE();
    const QString project = m_context.projectDatabasePath();
    const QString workingCopy = m_context.XMDBPFAD();
    std::optional<Hourglass> busy(std::in_place);
    ProjektSperre sperre(project);
    if (!sperren(sperre, busy))
        return Ergebnis::Belegt;
    const ProjektStand jetzt = ProjektStand::lesen(project);
    const std::optional<ProjektStand> gemerkt = ProjektStand::gemerkt(workingCopy);
    // No project file to merge with (gone, or something else in its place): the copy says what it finds.
    if (!files::fileExists(project) || (gemerkt && gemerkt->gleich(jetzt))) {
        ersetzen(project, workingCopy);
        return Ergebnis::Gespeichert;
    }
    if (gemerkt && gemerkt->projekt() == jetzt.projekt() && ProjektStand::basisBrauchbar(workingCopy) &&
        !DbCheck::check(ProjektStand::basisPfad(workingCopy), DbKind::Project)) {
        sperre.release(); // the merge takes it again for each round
        busy.reset();
        return abgleichen(project, workingCopy);
    }
    const bool gewiss = gemerkt && gemerkt->projekt() == jetzt.projekt();
    busy.reset();
    if (dialogs().message(textUeberschreiben(m_context.PROJEKT(), gewiss, sprache), MsgButtons::YesNo,
                          MsgIcon::Exclamation, m_title) != MsgAnswer::Yes)
        return Ergebnis::Abgebrochen;
    busy.emplace();
    ersetzen(project, workingCopy);
    return Ergebnis::Gespeichert;
}

// Takes the project's lock; when another writer holds it, says who and gives false.
bool ProjektSpeichern::sperren(ProjektSperre& sperre, std::optional<Hourglass>& busy) const {
    if (sperre.take(ProjektSperre::kWaitMs) || !sperre.belegt())
        return true; // a lock file that cannot be made at all: the write says why it cannot be done there
    busy.reset();
    const int sprache = m_context.SPRACHE();
    dialogs().message(ProjektSperre::textInUse(m_context.PROJEKT(), sperre.holder(sprache), sprache),
                      MsgButtons::Ok, MsgIcon::Exclamation, m_title);
    return false;
}

void ProjektSpeichern::ersetzen(const QString& project, const QString& workingCopy) {
    files::copyDatabase(workingCopy, project);
    notieren(project, m_context.BENUTZER());
    arbeitskopieGenommen(m_context, ProjektStand::lesen(project));
}

// The questions are asked without the lock, so that nobody waits for an answer; when the project was
// written meanwhile, the merge starts again from what is there now.
ProjektSpeichern::Ergebnis ProjektSpeichern::abgleichen(const QString& project, const QString& workingCopy) {
    const int sprache = m_context.SPRACHE();
    const QString ergebnis = ergebnisPfad(workingCopy);
    struct Aufraeumen {
        QString path;
        ~Aufraeumen() {
            try {
                files::deleteFile(path);
            } catch (const RunError&) {
                // Removed at the next start.
            }
        }
    } aufraeumen{ergebnis};
    for (;;) {
        std::optional<Hourglass> busy(std::in_place);
        ProjektSperre sperre(project);
        if (!sperren(sperre, busy))
            return Ergebnis::Belegt;
        const ProjektStand deren = kopieren(project, ergebnis);
        if (!deren.vorhanden())
            throw RunError(err::PermissionDenied,
                           QStringLiteral("Das Projekt wird gerade von einem anderen Programm geschrieben: ") +
                               project);
        const QString wer = anderer(project);
        sperre.release();

        Connection basis;
        basis.openReadOnly(ProjektStand::basisPfad(workingCopy));
        Connection ergebnisDb;
        ergebnisDb.open(ergebnis);
        ergebnisDb.setDiskSync(false);
        Abgleich abgleich(Satzbestand::lesen(basis), Satzbestand::lesen(m_context.cnnX),
                          Satzbestand::lesen(ergebnisDb));
        basis.close();
        busy.reset();
        if (!abgleich.fragen(wer, sprache, m_title))
            return Ergebnis::Abgebrochen;
        busy.emplace();
        abgleich.anwenden(m_context.cnnX, ergebnisDb);
        ergebnisDb.close();

        if (!sperren(sperre, busy))
            return Ergebnis::Belegt;
        if (!ProjektStand::lesen(project).gleich(deren))
            continue;
        files::copyDatabase(ergebnis, project);
        notieren(project, m_context.BENUTZER());
        uebernehmen(ergebnis, project, workingCopy);
        sperre.release();
        busy.reset();
        const QString bericht = abgleich.bericht(m_context.PROJEKT(), wer, sprache);
        if (!bericht.isEmpty())
            dialogs().message(bericht, MsgButtons::Ok, MsgIcon::Information, m_title);
        return Ergebnis::Gespeichert;
    }
}

// The merge is in the project: the working copy becomes the same, and so does the base.
void ProjektSpeichern::uebernehmen(const QString& ergebnis, const QString& project, const QString& workingCopy) {
    m_context.cnnX.close();
    try {
        files::cloneFile(ergebnis, workingCopy);
    } catch (const RunError&) {
        m_context.cnnX.open(workingCopy);
        m_context.cnnX.setDiskSync(false);
        throw;
    }
    m_context.cnnX.open(workingCopy);
    m_context.cnnX.setDiskSync(false);
    arbeitskopieGenommen(m_context, ProjektStand::lesen(project));
}

} // namespace talur
