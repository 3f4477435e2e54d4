#pragma once
// Opening a file with the desktop's application for its type, and knowing whether one took it.
// Where files are opened through xdg-open, its exit status tells: it hands the file to the desktop
// and ends, or tries everything and ends with an error (no application, a missing file), or runs the
// application itself until that closes. Elsewhere the platform's own call answers.
#include <QString>

namespace talur {

class DesktopOpener {
public:
    static constexpr int kWaitMs = 3000;

    // launcher: the program that opens a file given as its only argument; empty: xdg-open where the
    // desktop has it. waitMs: how long to wait for the launcher's answer.
    explicit DesktopOpener(QString launcher = {}, int waitMs = kWaitMs);

    // True when an application took the file: the launcher ended with status 0, or it still runs after
    // the wait (it is running the application then, and is left running).
    bool open(const QString& path) const;

    // xdg-open on the search path on desktops that use it; empty elsewhere or when it is not installed.
    static QString desktopLauncher();

private:
    QString m_launcher;
    int m_waitMs;
};

} // namespace talur
