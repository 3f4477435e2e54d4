#pragma once
// The lines of a measuring device's text file, read piece by piece so that only the lines looked at are held
// in memory. Lines may end in CR LF, LF or CR; a byte order mark at the start is dropped. Blank lines at the
// end of the file are no lines; blank lines before a line with text are (as empty lines).
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <deque>

namespace talur {

class FlxDeviceLines {
public:
    // latin1: the file is not valid UTF-8 (older devices write their own code page).
    FlxDeviceLines(QIODevice& in, bool latin1);

    // Makes sure `count` lines lie ahead; false when the file has fewer left.
    bool fill(size_t count);
    bool atEnd() { return !fill(1); }
    // Line k ahead (k < the count filled) and its number in the file, counted from 1.
    const QString& line(size_t k) const { return m_ahead[k].text; }
    qint64 number(size_t k) const { return m_ahead[k].number; }
    // Moves on by `count` lines (at most the count filled).
    void drop(size_t count = 1);

    qint64 bytesRead() const { return m_bytesRead; }

private:
    struct Line {
        QString text;
        qint64 number = 0;
    };
    // Reads the next line of the file into `out`; false at the end of the file.
    bool readLine(QByteArray& out);

    QIODevice& m_in;
    bool m_latin1;
    std::deque<Line> m_ahead;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_afterCr = false;
    bool m_first = true;
    qint64 m_lineNumber = 0;
    qint64 m_bytesRead = 0;
    qint64 m_blanks = 0;     // blank lines read but not yet known to stand before a line with text
    qint64 m_blanksFrom = 0; // the number of the first of them
};

} // namespace talur
