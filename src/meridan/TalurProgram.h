#pragma once
// Where MERIDAN finds TALUR: the program folder <MERIDAN's folder>/TALUR in an installation, or
// <MERIDAN's folder>/SOURCE in a build, the first that holds the program.
#include <QString>
#include <QStringList>

namespace talur {

class TalurProgram {
public:
    // The program folders looked at, in order.
    static QStringList candidates(const QString& meridanFolder);
    // The program folder; empty when none holds the program.
    static QString folder(const QString& meridanFolder);
    static QString executable(const QString& programFolder);    // <folder>/talur
    static QString emptyDatabase(const QString& programFolder); // <folder>/TALUR.db
};

} // namespace talur
