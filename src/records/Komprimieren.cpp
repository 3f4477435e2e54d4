/*
 * Compacts the working copy and reports how much smaller it got. run() closes cnnX and hands five
 * steps to an ErrorRunner in order: find the file and its size, close, compact into a temporary
 * file beside it, rename that file over the working copy, and report. The flags compacted and
 * replaced carry between the steps, so a later step acts only when the earlier one finished.
 * Whatever happened, reopen() opens cnnX again on the same path. megabytes, gain and reportText
 * turn the two file sizes into the message.
 */
#include "records/Komprimieren.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/FileOps.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RunError.h"
#include "records/Hourglass.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace talur {

namespace {

// Scales, rounds to a whole number and scales back. For example, 12.25 at one decimal becomes
// 122.5, which rounds to 122, giving 12.2.
double roundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale; // the default rounding mode sends ties to even
}

// Renames within one folder replace the target in one step: the working copy is never missing.
void replaceFile(const QString& from, const QString& to) {
    // The error_code overload keeps the filesystem error from being thrown as it is, so it can be
    // turned into a RunError below.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec) {
        // A missing file and a refused access keep their own numbers; every other failure becomes
        // PathFileAccess. The message names the target path.
        const int number = ec == std::errc::no_such_file_or_directory ? err::FileNotFound
                           : ec == std::errc::permission_denied       ? err::PermissionDenied
                                                                      : err::PathFileAccess;
        throw RunError(number, standardDescription(number) + QStringLiteral(": ") + to);
    }
}

} // namespace

Komprimieren::Komprimieren(RunContext& context, QString title)
    : m_context(context), m_title(std::move(title)) {}

// Decimal megabytes of 1,000,000 bytes, counted in tenths and rounded by the remainder. For
// example, 150,000 bytes gives 1 tenth with a remainder of 50,000, and the odd tenth rounds up to
// 0.2. 250,000 bytes gives 2 tenths, which stay 0.2.
float Komprimieren::megabytes(int64_t bytes) {
    int64_t tenths = bytes / 100000;
    const int64_t rest = bytes % 100000;
    if (rest > 50000 || (rest == 50000 && tenths % 2 != 0))
        ++tenths;
    return float(double(tenths) / 10.0);
}

// lastIndexOf gives -1 when there is no separator, so nameStart is 0 and the whole string is
// searched. For example, "C:\p.db\x.DB" becomes "C:\p.db\xTEMP.db". A name without ".db" simply
// gets "TEMP.db" appended.
QString Komprimieren::tempPath(const QString& workingCopy) {
    // Only the file name counts: a folder named "x.db" must not move the file elsewhere.
    const qsizetype nameStart = std::max(workingCopy.lastIndexOf(u'/'), workingCopy.lastIndexOf(u'\\')) + 1;
    const qsizetype at = workingCopy.indexOf(QStringLiteral(".db"), nameStart, Qt::CaseInsensitive);
    return (at < 0 ? workingCopy : workingCopy.left(at)) + QStringLiteral("TEMP.db");
}

// The percentage is worked out from the rounded megabytes that the report shows. For example,
// 2,000,000 bytes before and 1,500,000 after give (2.0 − 1.5) × 100 / 2.0 = 25.0. Up to 50,000
// bytes rounds to 0.0 MB, so a file that small is measured in bytes instead: 40,000 before and
// 30,000 after also give 25.0.
double Komprimieren::gain(int64_t bytesBefore, int64_t bytesAfter) {
    const float before = megabytes(bytesBefore);
    if (before > 0.0f)
        return roundHalfEven((double(before) - double(megabytes(bytesAfter))) * 100.0 / double(before), 1);
    if (bytesBefore <= 0)
        return 0.0;
    return roundHalfEven(double(bytesBefore - bytesAfter) * 100.0 / double(bytesBefore), 1);
}

// Only sprache 1 gives English; every other value gives German.
QString Komprimieren::reportText(double gain, float megabytesAfter, int sprache) {
    const QString percent = formatGeneral(gain);
    const QString size = formatGeneralSingle(megabytesAfter);
    if (sprache == 1)
        return QStringLiteral("Database was compact about ") + percent + QStringLiteral(" % to ") + size +
               QStringLiteral(" MB!");
    return QStringLiteral("Datenbank wurde um ") + percent + QStringLiteral(" % auf ") + size +
           QStringLiteral(" MB komprimiert !");
}

bool Komprimieren::run() {
    const int sprache = m_context.SPRACHE();
    ErrorRunner runner(m_title, sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    Hourglass busy;
    QString workingCopy;
    QString temp;
    int64_t before = 0;
    int64_t after = 0;
    bool compacted = false;
    bool replaced = false;
    const bool carryOn = runner.run({
        [&] {
            // Uses the file cnnX actually has open, and falls back to the configured path when it
            // is closed.
            workingCopy = m_context.cnnX.isOpen() ? m_context.cnnX.path() : m_context.XMDBPFAD();
            temp = tempPath(workingCopy);
            before = files::fileSize(workingCopy);
        },
        [&] { m_context.cnnX.close(); },
        [&] {
            // Removed before compacting, so the compaction writes into a fresh file.
            files::deleteFile(temp); // a leftover of an interrupted run
            files::compactDatabase(workingCopy, temp);
            compacted = true;
        },
        [&] {
            // Only a file compacted just now may take the working copy's place.
            if (compacted) {
                // Another connection of this program would go on writing into the replaced file.
                if (isDatabaseOpen(workingCopy))
                    throw RunError(err::PermissionDenied,
                                   QStringLiteral("Die Datei ist geöffnet und kann nicht ersetzt werden: ") +
                                       workingCopy);
                replaceFile(temp, workingCopy);
                replaced = true;
            }
        },
        [&] {
            if (replaced) {
                after = files::fileSize(workingCopy);
                dialogs().message(reportText(gain(before, after), megabytes(after), sprache), MsgButtons::Ok,
                                  MsgIcon::Information, m_title);
            }
        },
    });
    // Errors of this deletion are swallowed, so they do not add a second error box after the one
    // the runner already showed.
    if (compacted && !replaced) {
        try {
            files::deleteFile(temp); // no use once it could not take the working copy's place
        } catch (const RunError&) {
        }
    }
    // Runs after a cancel too. When the first step failed, workingCopy is still empty, and
    // reopen() falls back to the configured path.
    reopen(workingCopy);
    return carryOn;
}

// The program never stays without its project connection.
void Komprimieren::reopen(const QString& workingCopy) {
    // Uses a runner of its own, so a failure to reopen is reported even after run()'s runner has
    // ended.
    ErrorRunner runner(m_title, m_context.SPRACHE() == 1 ? ErrorPrefix::English : ErrorPrefix::German);
    runner.step([&] {
        // cnnX can still be open when the close step failed, and then it is left as it is.
        if (m_context.cnnX.isOpen())
            return;
        m_context.cnnX.open(workingCopy.isEmpty() ? m_context.XMDBPFAD() : workingCopy);
        m_context.cnnX.setDiskSync(false);
    });
}

} // namespace talur
