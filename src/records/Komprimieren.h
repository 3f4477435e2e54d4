#pragma once
// Compacting the working copy: VACUUM INTO a temporary file beside it, which then replaces it. The
// connection cnnX is closed for the work and open again on the same file afterwards, whatever happened.
#include "records/RunContext.h"

#include <QString>
#include <cstdint>

namespace talur {

class Komprimieren {
public:
    // title: the caption of the menu item, the title of the report and of the error boxes.
    Komprimieren(RunContext& context, QString title);

    // Compacts and reports the gain; false when the user cancelled in an error box.
    bool run();

    // Bytes in megabytes rounded to one decimal place, an exact tie to the even digit.
    static float megabytes(int64_t bytes);
    // The temporary file beside the working copy: its name cut before the first ".db" (any letter case),
    // followed by "TEMP.db".
    static QString tempPath(const QString& workingCopy);
    // The gain in percent, one decimal place. A file too small to show in megabytes is measured in bytes;
    // an empty one gains 0 %.
    static double gain(int64_t bytesBefore, int64_t bytesAfter);
    static QString reportText(double gain, float megabytesAfter, int sprache);

private:
    void reopen(const QString& workingCopy);

    RunContext& m_context;
    QString m_title;
};

} // namespace talur
