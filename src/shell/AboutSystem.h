#pragma once
// The about box's system line: the distribution as its os-release file names it and the Qt version the
// program runs with, for questions that depend on the installation.
#include <QString>

namespace talur {

class AboutSystem {
public:
    // PRETTY_NAME of an os-release text; NAME and VERSION where it has none; empty when neither is set.
    static QString distribution(const QString& osRelease);
    // From /etc/os-release, else /usr/lib/os-release; the kernel's name and version without either.
    static QString distribution();
    // "Betriebssystem: <distribution>, Qt <runtime version>" (English "Operating system: ...").
    static QString line(const QString& distribution, int sprache);
};

} // namespace talur
