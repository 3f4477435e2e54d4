#include "shell/MainPageCommands.h"

#include "page/WordUebertragung.h"
#include "page/mdiSEITE1.h"
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "platform/core/Services.h"
#include "platform/draw/PrinterTarget.h"
#include "platform/widgets/QtDialogService.h"
#include "shell/BusyCursor.h"
#include "shell/DesktopOpener.h"
#include "shell/MainWindow.h"
#include "shell/PanelSteps.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSaveFile>
#include <optional>

namespace talur {

namespace {

// Menus, status bar and closing stay locked while the pages print, as while a page loads. A menu takes
// its enabled state from the menu bar when the bar is enabled again, so each menu's own state is kept.
class Locked {
public:
    explicit Locked(frmMAIN& main) : m_main(main) {
        for (QAction* menu : m_main.menuBar()->actions())
            m_menus.append({menu, menu->isEnabled()});
        m_main.lockWhileLoading(true);
    }
    ~Locked() {
        m_main.lockWhileLoading(false);
        for (const auto& [menu, enabled] : m_menus)
            if (menu)
                menu->setEnabled(enabled);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    frmMAIN& m_main;
    QList<std::pair<QPointer<QAction>, bool>> m_menus;
};

std::unique_ptr<DrawTarget> printerSheet() {
    QtDialogService* service = qtDialogs();
    if (!service || !service->printer())
        return nullptr;
    return std::make_unique<PrinterTarget>(service->printer());
}

bool openWithDesktop(const QString& path) {
    return DesktopOpener().open(path);
}

// A typed name stays a name in the folder: no path of its own.
bool plainFileName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// The record panel's text as part of a file name.
QString fileNamePart(const QString& text) {
    QString name = text;
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    return name;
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

MainPageCommands::MainPageCommands(frmMAIN& main)
    : QObject(&main), m_main(main), m_sheets(printerSheet), m_open(openWithDesktop) {
    setObjectName(QStringLiteral("MainPageCommands"));
    main.setPanelCommand(11, [this] { drucken(); });
    main.setPanelCommand(12, [this] { kopie(); });
    main.setPanelCommand(13, [this] { word(); });
}

QString MainPageCommands::panelText(int index) const {
    StatusPanel* panel = m_main.stbMAIN().panel(index);
    return panel ? panel->text() : QString();
}

QString MainPageCommands::screenshotFolder() const {
    return QDir(m_main.context().PROJEKTSPFAD()).filePath(panelText(2) + QStringLiteral("/JPG"));
}

// The child window in front (its frame included), or the main window when there is none.
QWidget* MainPageCommands::activeChild() const {
    if (QMdiSubWindow* window = m_main.mdiArea()->currentSubWindow())
        return window;
    return &m_main;
}

void MainPageCommands::drucken() {
    // A page key while the pages print would start a second job inside the first.
    if (m_main.locked())
        return;
    PanelSteps steps(panelText(11), m_main.SPRACHE());
    std::optional<SeitenDruck> printing;
    std::optional<PrintDialogChoice> choice;
    steps.run({
        [&] {
            QList<DruckFenster> windows;
            for (QMdiSubWindow* window : m_main.mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
                QWidget* content = window->widget();
                if (!content)
                    continue;
                DruckFenster entry{content->objectName(), {}};
                if (auto* page = qobject_cast<mdiSEITE1*>(content)) {
                    QPointer<mdiSEITE1> alive(page);
                    entry.DRUCKEN = [alive](const Druckauftrag& job) { return alive && alive->DRUCKEN(job); };
                }
                windows.append(entry);
            }
            QMdiSubWindow* active = m_main.mdiArea()->currentSubWindow();
            printing.emplace(windows,
                             active && active->widget() ? active->widget()->objectName() : QString());
        },
        [&] {
            if (printing && !printing->seiten().isEmpty())
                choice = printing->dialog();
        },
        [&] {
            if (!choice)
                return;
            BusyCursor busy;
            Locked locked(m_main);
            printing->drucken(*choice, m_sheets);
        },
    });
}

void MainPageCommands::kopie() {
    if (m_main.locked())
        return;
    PanelSteps steps(panelText(12), m_main.SPRACHE());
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
            const QString proposal = fileNamePart(panelText(6)) + QStringLiteral("-1");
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
            const QImage image = activeChild()->grab().toImage();
            // Through a temporary file: a failed save leaves an older screenshot of that name whole.
            QSaveFile file(*path);
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
                throw RunError(err::PathFileAccess,
                               standardDescription(err::PathFileAccess) + QStringLiteral(": ") + *path);
        },
        [&] { eventPump().processEvents(); },
    });
}

void MainPageCommands::word() {
    if (m_main.locked())
        return;
    PanelSteps steps(panelText(13), m_main.SPRACHE());
    std::optional<WordBilder> pictures;
    WordDokument document;
    std::optional<QString> path;
    {
        BusyCursor busy;
        steps.step([&] {
            QMdiSubWindow* window = m_main.mdiArea()->currentSubWindow();
            if (!window || !window->widget())
                throw runError(err::ObjectNotSet);
            pictures.emplace(*window->widget());
        });
        if (pictures) {
            // The page is drawn again for its pictures and lets window messages run meanwhile.
            Locked locked(m_main);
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
            const QString stem = folder + u'/' + fileNamePart(panelText(6)) + u'-';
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
        dialogs().message(documentNotOpened(m_main.SPRACHE(), QDir::toNativeSeparators(*path)),
                          MsgButtons::Ok, MsgIcon::Information, panelText(13));
    });
}

} // namespace talur
