#pragma once
// Reads a measuring device's text file into rows of field texts, one text per quantity of the device
// configuration. Widget-free: the questions about damaged or missing cycles go to the caller's callback.
//
// Lines may end in CR LF, LF or CR. Blank lines hold no record in the layouts with a field separator, and
// trailing blank lines end every layout. A line end also ends a record in the layout with both separators.
// Faults that leave no sensible way on (an empty or binary file, a line without any separator, a file that
// ends inside a record, a header marker that never comes) end the reading with their message; the rows
// read until then are kept.
#include "input/FlxDevice.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace talur {

struct FlxDeviceRows {
    enum class End {
        Read,      // the whole file was read
        Cancelled, // the user answered a question with Cancel
        Fault,     // the file could not be read to its end: see message
    };
    std::vector<std::vector<QString>> rows; // per row, one trimmed text per quantity
    End end = End::Read;
    QString message;
};

class FlxDeviceFile {
public:
    // Shows a question with OK and Cancel; true for OK.
    using Ask = std::function<bool(const QString& text)>;

    FlxDeviceFile(const FlxDevice& device, Ask ask);

    // The file's bytes; the file itself is opened by the caller.
    FlxDeviceRows read(const QByteArray& bytes);

    static QString mismatchText();

private:
    void readRecordPerLine(FlxDeviceRows& out);
    void readRecordsPerLine(FlxDeviceRows& out);
    void readValuePerLine(FlxDeviceRows& out);

    // Splits a record into ZL fields and stores them; false when a separator before the last field is
    // missing. With firstCaseless the first separator is searched without regard to case.
    bool takeRecord(QStringView record, bool firstCaseless, std::vector<QString>& row) const;
    // Index of the first data line after a header counted in lines or ending at a line containing the
    // marker; -1 when the marker never comes.
    qsizetype skipHeaderLines(qsizetype linesPerRecord, bool markerEqualsLine) const;
    // Ends the reading with a question's Cancel, or a fault.
    static void fault(FlxDeviceRows& out, const QString& message);

    const FlxDevice& m_device;
    Ask m_ask;
    QString m_text;
    std::vector<QStringView> m_lines;
    std::vector<std::vector<int>> m_byField; // quantities per field number
};

} // namespace talur
