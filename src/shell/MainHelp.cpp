#include "shell/MainHelp.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "shell/BusyCursor.h"
#include "shell/DesktopOpener.h"
#include "shell/HelpFiles.h"
#include "shell/MainMenu.h"
#include "shell/MainRecords.h"
#include "shell/MainWindow.h"
#include "shell/frmHILFE.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace talur {

namespace {

const char* const kContextProperty = "HelpContextID";

// The topics of the program's own windows, by their names.
const struct {
    const char* name;
    int topic;
} kWindowTopics[] = {
    {"frmMAIN", 1}, {"mdiAUTOSTART", 10}, {"mdiEINGABE", 20}, {"frmAUSWAHL", 31}, {"mdiSEITE1", 40},
};

int ownContext(const QWidget* widget) {
    const QVariant number = widget->property(kContextProperty);
    if (number.isValid() && number.toInt() > 0)
        return number.toInt();
    for (const auto& entry : kWindowTopics)
        if (widget->objectName() == QLatin1String(entry.name))
            return entry.topic;
    return 0;
}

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

} // namespace

int helpContextOf(const QWidget* activeControl, const QWidget* activeChild, const QWidget* mainWindow) {
    if (activeChild) {
        const QWidget* widget = activeControl && activeChild->isAncestorOf(activeControl) ? activeControl : activeChild;
        for (; widget; widget = widget->parentWidget()) {
            if (const int topic = ownContext(widget))
                return topic;
            if (widget == activeChild)
                break;
        }
    }
    return mainWindow ? ownContext(mainWindow) : 0;
}

MainHelp::MainHelp(frmMAIN& main, MainRecords& records) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("MainHelp"));
    m_opener = [](const QUrl& url) { return DesktopOpener().open(url.toLocalFile()); };
    MainMenu& menus = main.menus();
    menus.setAboutToShow(QStringLiteral("mnuFRAGEZEICHEN"), [this] { mnuFRAGEZEICHEN_Click(); });
    menus.setHandler(QStringLiteral("mnuHILFE"), [this] { mnuHILFE_Click(); });
    menus.setHandler(QStringLiteral("mnuREADME"), [this] { mnuREADME_Click(); });
    menus.setHandler(QStringLiteral("mnuHINWEISE"), [this] { mnuHINWEISE_Click(); });
    // The Save question's Help: its topic when the help document is there, else the short explanation.
    records.setHelp([this, &records] {
        if (helpFileExists(m_main.context().programFolder(), HelpDocument::Hilfe))
            showHelp(kSaveTopic, true);
        else
            records.showCompactionHelp();
    });
}

void MainHelp::setOpener(std::function<bool(const QUrl&)> opener) {
    m_opener = std::move(opener);
}

void MainHelp::mnuFRAGEZEICHEN_Click() {
    const QString folder = m_main.context().programFolder();
    MainMenu& menus = m_main.menus();
    menus.setEnabled(QStringLiteral("mnuHILFE"), helpFileExists(folder, HelpDocument::Hilfe));
    menus.setEnabled(QStringLiteral("mnuREADME"), helpFileExists(folder, HelpDocument::ReadMe));
    menus.setEnabled(QStringLiteral("mnuHINWEISE"), helpFileExists(folder, HelpDocument::Hinweise));
}

void MainHelp::mnuHILFE_Click() {
    QMdiSubWindow* child = m_main.mdiArea()->activeSubWindow();
    const QWidget* childWidget = child ? child->widget() : nullptr;
    showHelp(helpContextOf(QApplication::focusWidget(), childWidget, &m_main));
}

bool MainHelp::showHelp(int topic, bool modal) {
    bool shown = false;
    {
        BusyCursor busy;
        ErrorRunner runner(QStringLiteral("?/Hilfe"), prefixFor(m_main.SPRACHE()));
        runner.step([&] {
            const QString path = helpFilePath(m_main.context().programFolder(), HelpDocument::Hilfe);
            if (!m_window)
                m_window = new frmHILFE(&m_main);
            if (!m_window->showTopic(path, topic))
                throw RunError(err::FileNotFound, standardDescription(err::FileNotFound) +
                                                      QStringLiteral(": ") + path);
            shown = true;
        });
    }
    defaultCursor();
    if (!shown)
        return false;
    if (modal) {
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->exec();
        m_window->setWindowModality(Qt::NonModal);
    } else {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    return true;
}

void MainHelp::mnuREADME_Click() {
    openDocument(int(HelpDocument::ReadMe), QStringLiteral("?/ReadMe"));
}

void MainHelp::mnuHINWEISE_Click() {
    openDocument(int(HelpDocument::Hinweise), QStringLiteral("?/Hinweise"));
}

void MainHelp::openDocument(int document, const QString& title) {
    QString path;
    bool opened = true;
    {
        BusyCursor busy;
        ErrorRunner runner(title, prefixFor(m_main.SPRACHE()));
        runner.step([&] {
            path = helpFilePath(m_main.context().programFolder(), HelpDocument(document));
            if (!helpFileExists(m_main.context().programFolder(), HelpDocument(document)))
                throw RunError(err::FileNotFound, standardDescription(err::FileNotFound) +
                                                      QStringLiteral(": ") + path);
            opened = m_opener(QUrl::fromLocalFile(path));
        });
    }
    defaultCursor();
    // Without an application the user can still open the file: say where it is.
    if (!opened)
        dialogs().message(documentNotOpened(m_main.SPRACHE(), QDir::toNativeSeparators(path)), MsgButtons::Ok,
                          MsgIcon::Information, title);
}

} // namespace talur
