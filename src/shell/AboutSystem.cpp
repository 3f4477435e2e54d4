/*
 * Works out the operating system line of the about box. On Linux the distribution name is read
 * from an os-release file as a shell would parse it. The PRETTY_NAME field is preferred, then NAME
 * and VERSION, then the kernel's name and version. On other systems Qt's product name is used.
 */
#include "shell/AboutSystem.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QSysInfo>

namespace talur {

namespace {

// A value as the shell would read it: quotes removed, \" \\ \$ \` unescaped inside double quotes.
QString unquote(const QString& value) {
    // Single quotes allow no escapes, so only the quotes themselves are removed.
    if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'')
        return value.mid(1, value.size() - 2);
    if (value.size() < 2 || value.front() != u'"' || value.back() != u'"')
        return value;
    QString text;
    const QString inner = value.mid(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // Only \", \\, \$ and \` lose their backslash; for example "Foo \"X\" \n" becomes Foo "X"
        // \n.
        if (inner[i] == u'\\' && i + 1 < inner.size() && QStringLiteral("\"\\$`").contains(inner[i + 1]))
            ++i;
        text += inner[i];
    }
    return text;
}

} // namespace

QString AboutSystem::distribution(const QString& osRelease) {
    QHash<QString, QString> fields;
    for (const QString& raw : osRelease.split(u'\n')) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // Comment lines are skipped. equals <= 0 also drops lines with no "=" and lines that start
        // with "=", which have no key.
        if (line.startsWith(u'#') || equals <= 0)
            continue;
        // QHash::insert replaces an earlier value, so when a key appears twice the later line
        // counts.
        fields.insert(line.left(equals), unquote(line.mid(equals + 1).trimmed()));
    }
    const QString pretty = fields.value(QStringLiteral("PRETTY_NAME")).trimmed();
    if (!pretty.isEmpty())
        return pretty;
    // With one of the two missing the trim removes the lone space, and with both missing the
    // result is empty.
    return (fields.value(QStringLiteral("NAME")) + u' ' + fields.value(QStringLiteral("VERSION"))).trimmed();
}

QString AboutSystem::distribution() {
#ifndef Q_OS_LINUX
    return QSysInfo::prettyProductName();
#endif
    // /etc/os-release is tried first. A file that cannot be opened, or one that yields an empty
    // name, passes on to the next path.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = distribution(QString::fromUtf8(file.readAll()));
        if (!name.isEmpty())
            return name;
    }
    return QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
}

QString AboutSystem::line(const QString& distribution, int sprache) {
    // Language 1 gives the English text; every other value gives the German text.
    return (sprache == 1 ? QStringLiteral("Operating system: ") : QStringLiteral("Betriebssystem: ")) +
           distribution + QStringLiteral(", Qt ") + QString::fromLatin1(qVersion());
}

} // namespace talur
