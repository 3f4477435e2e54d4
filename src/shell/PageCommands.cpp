#include "shell/PageCommands.h"

#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"
#include "shell/BusyCursor.h"
#include "shell/PanelSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace talur {

namespace {

constexpr int kProjectPanel = 2;
constexpr int kRecordPanel = 6;
constexpr int kPrintPanel = 11;
constexpr int kCopyPanel = 12;
constexpr int kWordPanel = 13;

// Menus, status bar and closing stay locked while the pages print or draw, as while a page loads.
class Locked {
public:
    explicit Locked(PageCommandsView& view) : m_view(view) { m_view.lock(true); }
    ~Locked() { m_view.lock(false); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    PageCommandsView& m_view;
};

// A typed name stays a name in the folder: no path of its own.
bool plainFileName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

QString documentNotOpened(int sprache, const QString& path) {
    if (sprache == 1)
        return QStringLiteral("No program is set up to open Word documents. The document was saved as") +
               kLineBreak + path;
    return QStringLiteral(
               "Für Word-Dokumente ist kein Programm eingerichtet. Das Dokument wurde gespeichert als") +
           kLineBreak + path;
}

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw RunError(err::PathNotFound,
                       standardDescription(err::PathNotFound) + QStringLiteral(": ") + folder);
}

} // namespace

PageCommands::PageCommands(const RunContext& context, PageCommandsView& view)
    : m_context(context), m_view(view) {}

int PageCommands::sprache() const {
    return m_context.SPRACHE();
}

QString PageCommands::fileNamePart(const QString& text) {
    QString name = text;
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    return name;
}

QString PageCommands::screenshotFolder() const {
    return QDir(m_context.PROJEKTSPFAD()).filePath(m_view.panelText(kProjectPanel) + QStringLiteral("/JPG"));
}

void PageCommands::drucken() {
    // A page key while the pages print would start a second job inside the first.
    if (m_view.locked())
        return;
    PanelSteps steps(m_view.panelText(kPrintPanel), sprache());
    std::optional<SeitenDruck> printing;
    std::optional<PrintDialogChoice> choice;
    steps.run({
        [&] { printing.emplace(m_view.printWindows(), m_view.activeWindow()); },
        [&] {
            if (printing && !printing->seiten().isEmpty())
                choice = printing->dialog();
        },
        [&] {
            if (!choice)
                return;
            BusyCursor busy;
            Locked locked(m_view);
            printing->drucken(*choice, m_sheets);
        },
    });
}

void PageCommands::kopie() {
    if (m_view.locked())
        return;
    PanelSteps steps(m_view.panelText(kCopyPanel), sprache());
    const QString folder = screenshotFolder();
    bool folderMade = false;
    std::optional<QString> path;
    steps.run({
        [&] {
            makeFolder(folder);
            folderMade = true;
        },
        [&] {
            // Without the folder there is nowhere to save: no name asked for.
            if (!folderMade)
                return;
            // An identifier with a slash would propose a name that cannot be saved.
            const QString proposal = fileNamePart(m_view.panelText(kRecordPanel)) + QStringLiteral("-1");
            const QString prompt =
                QStringLiteral("Bitte bestätigen oder ändern Sie den Dateinamen. Vorgabe: ") +
                QDir::toNativeSeparators(folder + u'/' + proposal + QStringLiteral(".bmp"));
            const std::optional<QString> answer = dialogs().input(prompt, QStringLiteral("KOPIE"), proposal);
            if (!answer || answer->isEmpty())
                return;
            if (!plainFileName(*answer))
                throw RunError(err::PathFileAccess,
                               standardDescription(err::PathFileAccess) + QStringLiteral(": ") + *answer);
            path = folder + u'/' + *answer + QStringLiteral(".bmp");
        },
        [&] {
            if (!path)
                return;
            BusyCursor busy;
            eventPump().processEvents();
            const QImage image = m_view.grabActive();
            // Through a temporary file: a failed save leaves an older screenshot of that name whole.
            QSaveFile file(*path);
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
                throw RunError(err::PathFileAccess,
                               standardDescription(err::PathFileAccess) + QStringLiteral(": ") + *path);
        },
        [&] { eventPump().processEvents(); },
    });
}

void PageCommands::word() {
    if (m_view.locked())
        return;
    PanelSteps steps(m_view.panelText(kWordPanel), sprache());
    std::optional<WordBilder> pictures;
    WordDokument document;
    std::optional<QString> path;
    {
        BusyCursor busy;
        steps.step([&] {
            pictures = m_view.activePictures();
            if (!pictures)
                throw runError(err::ObjectNotSet);
        });
        if (pictures) {
            // The page is drawn again for its pictures and lets window messages run meanwhile.
            Locked locked(m_view);
            // A picture that fails is left out; OK goes on with the next one.
            for (int i = 0; i < pictures->anzahl(); ++i)
                steps.step([&] {
                    document.bildAnfuegen(m_pictures ? m_pictures(*pictures, i) : pictures->bild(i));
                });
        }
        steps.step([&] {
            // A document that lost every picture it should hold is not worth a file.
            if (!pictures || (pictures->anzahl() > 0 && document.bilder().isEmpty()))
                return;
            const QString folder = screenshotFolder();
            makeFolder(folder);
            // A new document each time, as the word processor would start one: an earlier one may have been
            // edited since.
            const QString stem = folder + u'/' + fileNamePart(m_view.panelText(kRecordPanel)) + u'-';
            int number = 1;
            while (QFileInfo::exists(stem + QString::number(number) + QStringLiteral(".docx")))
                ++number;
            const QString target = stem + QString::number(number) + QStringLiteral(".docx");
            document.speichern(target);
            path = target;
            m_lastDocument = target;
        });
        steps.step([&] { eventPump().processEvents(); });
    }
    steps.step([&] {
        if (!path || (m_open && m_open(*path)))
            return;
        defaultCursor();
        dialogs().message(documentNotOpened(sprache(), QDir::toNativeSeparators(*path)), MsgButtons::Ok,
                          MsgIcon::Information, m_view.panelText(kWordPanel));
    });
}

} // namespace talur
