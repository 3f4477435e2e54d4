#include "shell/DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace talur {

DesktopOpener::DesktopOpener(QString launcher, int waitMs) : m_launcher(std::move(launcher)), m_waitMs(waitMs) {}

QString DesktopOpener::desktopLauncher() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#else
    return {};
#endif
}

bool DesktopOpener::open(const QString& path) const {
    const QString launcher = m_launcher.isEmpty() ? desktopLauncher() : m_launcher;
    // Qt starts xdg-open detached and counts the start as success; here only its answer counts.
    if (launcher.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels); // its complaints stay on standard error
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(launcher, {path});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(m_waitMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Still running: it runs the application itself. Deleting the QProcess would kill it, so it goes when
    // the launcher ends, and is left alone if the program ends first.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace talur
