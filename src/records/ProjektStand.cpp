/*
 * Records which state of the project database a working copy was taken from, and keeps a copy of
 * the working copy in that state (the base) beside it. lesen takes the project's resolved path,
 * file stamp and header counter, and gleich compares two such readings. festhalten clones the
 * working copy to the base and writes the reading, plus the base's size and counter, into a
 * key=value state file. gemerkt reads that file back, basisBrauchbar checks the base against it,
 * and verwerfen removes all of these files.
 */
#include "records/ProjektStand.h"

#include "platform/core/RunError.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace talur {

namespace {

// Bytes 24 to 27 of the header count every committed write of the file.
QByteArray changeCounter(const QString& path) {
    // A file shorter than 28 bytes, or one that cannot be read, gives an empty counter, so two
    // such readings still match on the counter.
    const QByteArray head = files::fileHead(path, 28);
    return head.size() == 28 ? head.mid(24, 4) : QByteArray();
}

// canonicalFilePath is empty for a path that does not exist, and the absolute path is used then.
// Where the file exists, links are followed, so two paths to the same file give the same text.
QString target(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

ProjektStand ProjektStand::lesen(const QString& projectDatabase) {
    ProjektStand stand;
    stand.m_projekt = target(projectDatabase);
    stand.m_stamp = files::fileStamp(projectDatabase);
    stand.m_zaehler = changeCounter(projectDatabase);
    return stand;
}

// Only this side's exists flag is checked, so a missing project is never equal, even to another
// reading of the same missing file. The base size and counter are not compared.
bool ProjektStand::gleich(const ProjektStand& other) const {
    return m_stamp.exists && m_projekt == other.m_projekt && m_stamp == other.m_stamp &&
           m_zaehler == other.m_zaehler;
}

QString ProjektStand::basisPfad(const QString& workingCopy) {
    return files::join(files::parentFolder(workingCopy), QStringLiteral("TALUR_BASIS.db"));
}

QString ProjektStand::standPfad(const QString& workingCopy) {
    return files::join(files::parentFolder(workingCopy), QStringLiteral("TALUR_BASIS.txt"));
}

void ProjektStand::festhalten(const ProjektStand& stand, const QString& workingCopy) {
    const QString state = standPfad(workingCopy);
    const QString base = basisPfad(workingCopy);
    // Without a state file a half-made base is never taken for the project's.
    files::deleteFile(state);
    // A new file under a name that is free: renaming over the old base would make the file system force
    // the new one to disk first.
    const QString alt = base + QStringLiteral(".alt");
    // Clears an .alt left by an interrupted festhalten, so the move below finds the name free.
    files::deleteFile(alt);
    if (files::fileExists(base))
        files::moveFile(base, alt);
    // If the clone or anything after it throws, the old base stays under .alt and no state file
    // exists; verwerfen removes that leftover.
    files::cloneFile(workingCopy, base);
    // Written whole under another name and renamed, but not forced to disk: after a power failure a
    // missing or older state only makes the next Save ask.
    const QString temp = state + QStringLiteral(".neu");
    QFile file(temp);
    // A failed open throws before anything is written, and the state file deleted above stays
    // gone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RunError(err::PermissionDenied, standardDescription(err::PermissionDenied) +
                                                  QStringLiteral(": ") + state);
    QTextStream out(&file);
    // These eight lines are exactly the eight keys gemerkt counts. The base's size and counter are
    // read from the freshly cloned file, so basisBrauchbar can later tell a base that was changed
    // or cut short.
    out << "projekt=" << stand.m_projekt << '\n'
        << "geraet=" << stand.m_stamp.device << '\n'
        << "inode=" << stand.m_stamp.inode << '\n'
        << "groesse=" << stand.m_stamp.size << '\n'
        << "zeit=" << stand.m_stamp.mtimeNs << '\n'
        << "zaehler=" << stand.m_zaehler.toHex() << '\n'
        << "basisgroesse=" << files::fileSize(base) << '\n'
        << "basiszaehler=" << changeCounter(base).toHex() << '\n';
    out.flush();
    file.close();
    // close() flushes, so error() also catches a failed write. The rename can succeed because the
    // state file was deleted at the start, since QFile::rename does not replace an existing file.
    if (file.error() != QFileDevice::NoError || !QFile::rename(temp, state)) {
        QFile::remove(temp);
        throw RunError(err::PathFileAccess, standardDescription(err::PathFileAccess) +
                                                QStringLiteral(": ") + state);
    }
    // Reached only once the state file is in place.
    files::deleteFile(alt);
}

std::optional<ProjektStand> ProjektStand::gemerkt(const QString& workingCopy) {
    QFile file(standPfad(workingCopy));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    ProjektStand stand;
    // Set unconditionally, so that gleich accepts the noted reading.
    stand.m_stamp.exists = true;
    int found = 0;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        // The line is split at the first '=', so a project path containing '=' stays whole in the
        // value.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        // Counted first and taken back for unknown keys, so found ends as the number of recognised
        // lines.
        ++found;
        if (key == QLatin1String("projekt"))
            stand.m_projekt = value;
        else if (key == QLatin1String("geraet"))
            stand.m_stamp.device = value.toULongLong();
        else if (key == QLatin1String("inode"))
            stand.m_stamp.inode = value.toULongLong();
        else if (key == QLatin1String("groesse"))
            stand.m_stamp.size = value.toLongLong();
        else if (key == QLatin1String("zeit"))
            stand.m_stamp.mtimeNs = value.toLongLong();
        else if (key == QLatin1String("zaehler"))
            stand.m_zaehler = QByteArray::fromHex(value.toLatin1());
        else if (key == QLatin1String("basisgroesse"))
            stand.m_basisGroesse = value.toLongLong();
        else if (key == QLatin1String("basiszaehler"))
            stand.m_basisZaehler = QByteArray::fromHex(value.toLatin1());
        else
            --found;
    }
    // Exactly eight lines are needed: a file cut short (seven) or one with a repeated key (nine)
    // is not used. A number that does not parse becomes 0 and is not caught here.
    if (found != 8 || stand.m_projekt.isEmpty())
        return std::nullopt;
    return stand;
}

bool ProjektStand::basisBrauchbar(const QString& workingCopy) {
    const std::optional<ProjektStand> stand = gemerkt(workingCopy);
    const QString base = basisPfad(workingCopy);
    const files::FileStamp stamp = files::fileStamp(base);
    // No state file, a missing base, or a base whose size or counter differs from what festhalten
    // noted all mean the base is not usable.
    return stand && stamp.exists && stamp.size == stand->m_basisGroesse &&
           changeCounter(base) == stand->m_basisZaehler;
}

void ProjektStand::verwerfen(const QString& workingCopy) {
    files::deleteFile(standPfad(workingCopy));
    files::deleteFile(basisPfad(workingCopy));
    // Also removes the .alt that an interrupted festhalten may have left.
    files::deleteFile(basisPfad(workingCopy) + QStringLiteral(".alt"));
}

} // namespace talur
