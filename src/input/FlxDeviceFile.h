#pragma once
// Reads a measuring device's text file into rows of field texts, one text per quantity of the device
// configuration. Widget-free: the questions about damaged or missing cycles go to the caller's callback, and
// the rows go to the caller one by one as they are read, so the file is never held whole.
//
// Lines may end in CR LF, LF or CR. Blank lines hold no record in the layouts with a field separator, and
// trailing blank lines end every layout. A line end also ends a record in the layout with both separators.
// A record's last field runs from its last separator to the end of the line (or to the record separator);
// the line end is no part of the line, so no further characters come off: the last two characters are the
// last digits or the unit of the value, whatever line end the device writes.
// A line without any separator is asked about as a damaged record. Faults that leave no sensible way on (an
// empty or binary file, a file that ends inside a record, a header marker that never comes) end the reading
// with their message; the rows read until then are kept.
#include "input/FlxDevice.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace talur {

class FlxDeviceLines;

struct FlxDeviceRows {
    enum class End {
        Read,      // the whole file was read
        Cancelled, // the user answered a question with Cancel
        Fault,     // the file could not be read to its end: see message
        Stopped,   // the caller stopped the reading (a row it refused, or the user's stop)
    };
    std::vector<std::vector<QString>> rows; // per row, one trimmed text per quantity (read(bytes) only)
    qint64 count = 0;                       // the rows handed over
    End end = End::Read;
    QString message;
};

class FlxDeviceFile {
public:
    // Shows a question with OK and Cancel; true for OK.
    using Ask = std::function<bool(const QString& text)>;
    // One row: per quantity its trimmed text and the number of the file's line it stands on (from 1).
    // false stops the reading.
    using Take = std::function<bool(const std::vector<QString>& row, const std::vector<qint64>& lines)>;
    // The bytes read so far, now and then while reading; false stops the reading.
    using Progress = std::function<bool(qint64 bytesRead)>;

    FlxDeviceFile(const FlxDevice& device, Ask ask);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Reads the file (opened by the caller, seekable) from its start and hands every row to take.
    FlxDeviceRows read(QIODevice& in, const Take& take);
    // The file's bytes; the rows are collected in the result.
    FlxDeviceRows read(const QByteArray& bytes);

    static QString mismatchText();

private:
    void readRecordPerLine(FlxDeviceLines& lines, FlxDeviceRows& out);
    void readRecordsPerLine(FlxDeviceLines& lines, FlxDeviceRows& out);
    void readValuePerLine(FlxDeviceLines& lines, FlxDeviceRows& out);

    // Splits a record into ZL fields and stores them in m_row; false when a separator before the last field
    // is missing. With firstCaseless the first separator is searched without regard to case.
    bool takeRecord(QStringView record, bool firstCaseless, qint64 lineNumber);
    // Passes over a header counted in lines or ending at a line containing the marker; false when the marker
    // never comes.
    bool skipHeaderLines(FlxDeviceLines& lines, qint64 linesPerRecord, bool markerEqualsLine);
    // Hands m_row over; false when the caller stopped.
    bool deliver(FlxDeviceRows& out);
    // Asks about a damaged record; false (and the reading ends) on Cancel.
    bool askOn(const QString& text, FlxDeviceRows& out);
    // Reports the progress now and then; false once the reading is to stop.
    bool tick(const FlxDeviceLines& lines);
    static void fault(FlxDeviceRows& out, const QString& message);

    const FlxDevice& m_device;
    Ask m_ask;
    Progress m_progress;
    const Take* m_take = nullptr;
    std::vector<std::vector<int>> m_byField; // quantities per field number
    std::vector<QString> m_row;
    std::vector<qint64> m_rowLines;
    unsigned m_ticks = 0;
    bool m_stopped = false;
};

} // namespace talur
