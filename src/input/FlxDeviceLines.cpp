/*
 * Splits a device into lines through a 1 MiB read buffer and turns each line into a QString in the
 * chosen coding. It holds only the lines a reader has asked for with fill, in a queue that drop
 * shortens.
 */
#include "input/FlxDeviceLines.h"

namespace talur {

namespace {

constexpr qint64 kPiece = 1 << 20;

} // namespace

FlxDeviceLines::FlxDeviceLines(QIODevice& in, bool latin1) : m_in(in), m_latin1(latin1) {}

// A CR at a buffer's end sets m_afterCr, so an LF that starts the next piece is skipped and CR LF
// still ends one line. The last line needs no line end; false comes only when nothing is left.
bool FlxDeviceLines::readLine(QByteArray& out) {
    out.clear();
    for (;;) {
        if (m_pos >= m_buffer.size()) {
            if (m_eof)
                return !out.isEmpty();
            m_buffer = m_in.read(kPiece);
            m_pos = 0;
            if (m_buffer.isEmpty()) {
                m_eof = true;
                return !out.isEmpty();
            }
            m_bytesRead += m_buffer.size();
        }
        if (m_afterCr) {
            m_afterCr = false;
            if (m_buffer[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* begin = m_buffer.constData() + m_pos;
        const char* end = m_buffer.constData() + m_buffer.size();
        const char* p = begin;
        while (p < end && *p != '\n' && *p != '\r' && *p != '\x1A')
            ++p;
        out.append(begin, p - begin);
        m_pos += p - begin;
        if (p == end)
            continue;
        if (*p == '\x1A') {
            // The old end-of-file mark: what follows it is no part of the file.
            m_eof = true;
            m_buffer.clear();
            m_pos = 0;
            return !out.isEmpty();
        }
        m_afterCr = *p == '\r';
        ++m_pos;
        return true;
    }
}

bool FlxDeviceLines::fill(size_t count) {
    QByteArray raw;
    while (m_ahead.size() < count) {
        if (!readLine(raw))
            return false; // blank lines at the end are dropped with the end
        ++m_lineNumber;
        QString text = m_latin1 ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
        if (m_first) {
            m_first = false;
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        }
        if (QStringView(text).trimmed().isEmpty()) {
            if (m_blanks++ == 0)
                m_blanksFrom = m_lineNumber;
            continue;
        }
        for (qint64 b = 0; b < m_blanks; ++b)
            m_ahead.push_back({QString(), m_blanksFrom + b});
        m_blanks = 0;
        m_ahead.push_back({std::move(text), m_lineNumber});
    }
    return true;
}

void FlxDeviceLines::drop(size_t count) {
    for (; count > 0 && !m_ahead.empty(); --count)
        m_ahead.pop_front();
}

} // namespace talur
