/*
 * Turns a measuring device's text file into rows of field texts and hands each row to a Take
 * callback as it is read. read checks the field count, scans the whole input for binary content
 * and its coding, rewinds it and wraps it in FlxDeviceLines. A reader for the device's layout then
 * walks the lines, sharing skipHeaderLines and takeRecord. The readers report through tick,
 * deliver, askOn and fault, which write into one FlxDeviceRows and the members m_row, m_rowLines
 * and m_stopped.
 */
#include "input/FlxDeviceFile.h"

#include "input/FlxDeviceLines.h"

#include <QBuffer>
#include <QStringDecoder>

namespace talur {

namespace {

// Callers pass a line's number minus one, so the message shows that same number.
QString lineFault(qsizetype index) {
    return QStringLiteral("Zeile ") + QString::number(index + 1) +
           QStringLiteral(" der Elektronikdatei enthält kein Trennzeichen!");
}

QString endFault(qsizetype record) {
    return QStringLiteral("Die Elektronikdatei endet mitten in ZyklusNr. ") + QString::number(record) +
           QStringLiteral("!");
}

// Control characters besides tab, line ends, form feed and the old end-of-file mark speak for a binary file.
// The whole file is looked at, piece by piece, and so is its coding: a file that is not valid UTF-8 as a
// whole is read in the older devices' own code page.
struct Scan {
    bool binary = false;
    bool latin1 = false;
};

// A zero byte ends the scan at once as binary. The decoder keeps its state between the 1 MiB
// pieces, so a character split across two pieces is no error. After the first error it is no
// longer run.
Scan scan(QIODevice& in) {
    Scan out;
    QStringDecoder utf8(QStringDecoder::Utf8);
    std::vector<QChar> decoded;
    qint64 total = 0, control = 0;
    for (;;) {
        const QByteArray piece = in.read(1 << 20);
        if (piece.isEmpty())
            break;
        total += piece.size();
        for (const char ch : piece) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == 0) {
                out.binary = true;
                return out;
            }
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A)
                ++control;
        }
        if (!out.latin1) {
            decoded.resize(size_t(utf8.requiredSpace(piece.size())));
            utf8.appendToBuffer(decoded.data(), piece);
            out.latin1 = utf8.hasError();
        }
    }
    // Binary when more than one byte in twenty is a stray control character: 1000 bytes with 50
    // give 1000 > 1000, which is false; with 51 they give 1020, which is binary.
    out.binary = control * 20 > total;
    return out;
}

} // namespace

// Several quantities may share a field, and positions outside 0 to ZL-1 are ignored. The table
// only reaches the highest position used, so readers check its size before indexing.
FlxDeviceFile::FlxDeviceFile(const FlxDevice& device, Ask ask) : m_device(device), m_ask(std::move(ask)) {
    for (size_t q = 0; q < device.quantities.size(); ++q) {
        const int p = device.quantities[q].POSITION;
        if (p < 0 || p >= device.ZL)
            continue;
        if (m_byField.size() <= size_t(p))
            m_byField.resize(size_t(p) + 1);
        m_byField[size_t(p)].push_back(int(q));
    }
}

QString FlxDeviceFile::mismatchText() {
    return QStringLiteral("Elektronikvorgaben passen nicht zur Struktur der Elektronikdatei!");
}

void FlxDeviceFile::fault(FlxDeviceRows& out, const QString& message) {
    out.end = FlxDeviceRows::End::Fault;
    out.message = message;
}

FlxDeviceRows FlxDeviceFile::read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<std::vector<QString>> rows;
    // Every row is collected, so unlike with a caller's own Take the whole file ends up in memory;
    // the line numbers are dropped.
    FlxDeviceRows out = read(buffer, [&](const std::vector<QString>& row, const std::vector<qint64>&) {
        rows.push_back(row);
        return true;
    });
    out.rows = std::move(rows);
    return out;
}

FlxDeviceRows FlxDeviceFile::read(QIODevice& in, const Take& take) {
    FlxDeviceRows out;
    m_take = &take;
    m_stopped = false;
    m_ticks = 0;
    // The value-per-line layout needs at least the count line and the cycle line.
    const int minFields = m_device.layout() == FlxLayout::ValuePerLine ? 2 : 1;
    if (m_device.ZL < minFields) {
        fault(out, QStringLiteral("Die Elektronikvorgaben ") + m_device.AKVK +
                       QStringLiteral(" geben keine gültige Anzahl der Felder je Datensatz an!"));
        return out;
    }
    const Scan looked = scan(in);
    if (looked.binary) {
        fault(out, QStringLiteral("Die Elektronikdatei ist keine Textdatei!"));
        return out;
    }
    // The scan consumed the input, hence the rewind and the need for a seekable device.
    in.seek(0);
    FlxDeviceLines lines(in, looked.latin1);
    if (lines.atEnd()) {
        fault(out, QStringLiteral("Die Elektronikdatei ist leer!"));
        return out;
    }
    switch (m_device.layout()) {
    case FlxLayout::RecordPerLine:
        readRecordPerLine(lines, out);
        break;
    case FlxLayout::RecordsPerLine:
        readRecordsPerLine(lines, out);
        break;
    case FlxLayout::ValuePerLine:
        readValuePerLine(lines, out);
        break;
    }
    // A stop only shows when no fault or cancel was set, and a stop with no rows stays Stopped
    // instead of getting the fault below.
    if (m_stopped && out.end == FlxDeviceRows::End::Read)
        out.end = FlxDeviceRows::End::Stopped;
    if (out.count == 0 && out.end == FlxDeviceRows::End::Read)
        fault(out, QStringLiteral("Die Elektronikdatei enthält keine Messwerte!"));
    m_take = nullptr;
    return out;
}

bool FlxDeviceFile::tick(const FlxDeviceLines& lines) {
    // Progress is reported on every 1024th call only, and not after a stop.
    if (m_progress && ++m_ticks % 1024 == 0 && !m_stopped && !m_progress(lines.bytesRead()))
        m_stopped = true;
    return !m_stopped;
}

bool FlxDeviceFile::deliver(FlxDeviceRows& out) {
    // Counted before take sees it, so a refused row is still in count.
    ++out.count;
    if (!(*m_take)(m_row, m_rowLines))
        m_stopped = true;
    return !m_stopped;
}

bool FlxDeviceFile::askOn(const QString& text, FlxDeviceRows& out) {
    if (m_ask(text))
        return true;
    out.end = FlxDeviceRows::End::Cancelled;
    return false;
}

// With a header count, count times linesPerRecord lines are dropped, and true is returned even if
// the file ends first. Otherwise lines are dropped up to and including the marker's line. false
// means the file ended or tick stopped first, which callers tell apart through m_stopped.
bool FlxDeviceFile::skipHeaderLines(FlxDeviceLines& lines, qint64 linesPerRecord, bool markerEqualsLine) {
    if (const auto n = m_device.headerCount()) {
        for (qint64 k = qint64(*n) * linesPerRecord; k > 0 && lines.fill(1) && tick(lines); --k)
            lines.drop();
        return true;
    }
    const QString& marker = m_device.KENZ1KZ;
    if (marker.isEmpty())
        return true; // neither count nor marker: the file has no header
    while (lines.fill(1) && tick(lines)) {
        const QString& line = lines.line(0);
        const bool found = markerEqualsLine ? QStringView(line).trimmed() == marker : line.contains(marker);
        lines.drop();
        if (found)
            return true;
    }
    return false;
}

// Example with ZL 3 and ';': 'a; b ;c;d' gives a, b and c, and the surplus d is ignored, while
// 'a;b' returns false since the second separator is missing. Every quantity gets the same line
// number, and only mapped fields are trimmed and stored.
bool FlxDeviceFile::takeRecord(QStringView record, bool firstCaseless, qint64 lineNumber) {
    m_row.assign(m_device.quantities.size(), QString());
    m_rowLines.assign(m_device.quantities.size(), lineNumber);
    const QString& sep = m_device.TZS;
    qsizetype pos = 0;
    for (int k = 0; k < m_device.ZL; ++k) {
        const Qt::CaseSensitivity cs = k == 0 && firstCaseless ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const qsizetype end = record.indexOf(sep, pos, cs);
        const bool last = k == m_device.ZL - 1;
        if (end < 0 && !last)
            return false;
        // The last field runs to the line's end (the line end itself is already gone) or to a surplus field.
        const QStringView field = end < 0 ? record.mid(pos) : record.mid(pos, end - pos);
        if (size_t(k) < m_byField.size() && !m_byField[size_t(k)].empty()) {
            const QString text = field.trimmed().toString();
            for (const int q : m_byField[size_t(k)])
                m_row[size_t(q)] = text;
        }
        if (end >= 0)
            pos = end + sep.size();
    }
    return true;
}

namespace {

QString damagedRecord(qint64 record) {
    return QStringLiteral("ZyklusNr. ") + QString::number(record) + QStringLiteral(" ist beschädigt!");
}

} // namespace

// Each non-blank line is one record, and damaged ones count too, so the record numbers in the
// messages follow the lines. A line that fails to split is a fault only when no line follows it;
// otherwise the user is asked.
void FlxDeviceFile::readRecordPerLine(FlxDeviceLines& lines, FlxDeviceRows& out) {
    if (!skipHeaderLines(lines, 1, false))
        return m_stopped ? void() : fault(out, mismatchText());
    qint64 record = 0;
    for (; lines.fill(1) && tick(lines); lines.drop()) {
        const QString& line = lines.line(0);
        const qint64 number = lines.number(0);
        if (QStringView(line).trimmed().isEmpty())
            continue;
        ++record;
        // A line without the separator (a note the device wrote between its records) is damaged, not the end.
        if (m_device.ZL > 1 && !line.contains(m_device.TZS)) {
            if (!askOn(lineFault(number - 1), out))
                return;
            continue;
        }
        if (!takeRecord(line, false, number)) {
            if (!lines.fill(2))
                return fault(out, endFault(record));
            if (!askOn(damagedRecord(record), out))
                return;
            continue;
        }
        if (!deliver(out))
            return;
    }
}

// Records are separated by TZZ within a line. A header count counts records, and a header line
// without any separator uses up one. With a marker, the line holding it is kept and read from just
// after the marker.
void FlxDeviceFile::readRecordsPerLine(FlxDeviceLines& lines, FlxDeviceRows& out) {
    const QString& tzz = m_device.TZZ;
    const QString& tzs = m_device.TZS;
    qint64 skip = 0;
    qsizetype offset = 0;
    if (const auto n = m_device.headerCount()) {
        skip = *n;
    } else if (!m_device.KENZ1KZ.isEmpty()) {
        bool found = false;
        while (!found && lines.fill(1) && tick(lines)) {
            const qsizetype at = lines.line(0).indexOf(m_device.KENZ1KZ);
            if (at >= 0) {
                found = true;
                offset = at + m_device.KENZ1KZ.size();
            } else {
                lines.drop();
            }
        }
        if (!found)
            return m_stopped ? void() : fault(out, mismatchText());
    }
    qint64 record = 0;
    std::vector<QStringView> pieces;
    for (bool first = true; lines.fill(1) && tick(lines); lines.drop(), first = false) {
        const qint64 number = lines.number(0);
        const QStringView line = first ? QStringView(lines.line(0)).mid(offset) : QStringView(lines.line(0));
        if (line.trimmed().isEmpty())
            continue;
        // The TZS check ignores case, as takeRecord does for the first separator.
        if (m_device.ZL > 1 && !line.contains(tzz) && !line.contains(tzs, Qt::CaseInsensitive)) {
            if (skip > 0) {
                --skip; // a header line counts as one record
                continue;
            }
            if (!askOn(lineFault(number - 1), out))
                return;
            continue;
        }
        // Decided before cutting: with no line after this one, a failing last piece is a record
        // cut off by the end of the file.
        const bool lastLine = !lines.fill(2);
        pieces.clear();
        // Empty pieces, such as those between two record separators, hold no record.
        for (const QStringView piece : line.tokenize(tzz))
            if (!piece.trimmed().isEmpty())
                pieces.push_back(piece);
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (skip > 0) {
                --skip;
                continue;
            }
            ++record;
            if (takeRecord(pieces[p], true, number)) {
                if (!deliver(out))
                    return;
                continue;
            }
            if (lastLine && p == pieces.size() - 1)
                return fault(out, endFault(record));
            if (!askOn(damagedRecord(record), out))
                return;
        }
    }
}

void FlxDeviceFile::readValuePerLine(FlxDeviceLines& lines, FlxDeviceRows& out) {
    const int zl = m_device.ZL;
    if (!skipHeaderLines(lines, zl, true))
        return m_stopped ? void() : fault(out, mismatchText());
    qint64 expected = m_device.headerCount().value_or(0);
    const auto holdsCount = [&](size_t k) {
        bool ok = false;
        return QStringView(lines.line(k)).trimmed().toInt(&ok) == zl - 1 && ok;
    };
    bool first = true;
    while (lines.fill(1) && tick(lines)) {
        bool damaged = !holdsCount(0);
        bool cycleOk = false;
        qint64 cycle = 0;
        if (!damaged) {
            if (!lines.fill(size_t(zl)))
                return fault(out, endFault(expected));
            cycle = QStringView(lines.line(1)).trimmed().toLongLong(&cycleOk);
            damaged = !cycleOk; // a cycle line that holds no number is a damaged cycle as well
        }
        if (damaged) {
            // A damaged cycle before any good one means the settings do not fit the file. Later
            // ones name the last delivered cycle, expected - 1.
            const QString text = first ? mismatchText()
                                       : QStringLiteral("ZyklusNr. ") + QString::number(expected - 1) +
                                             QStringLiteral(" der Elektronikdatei ist beschädigt!");
            first = false;
            if (!askOn(text, out))
                return;
            // On to the next line that opens a cycle; the current row stays unwritten.
            for (lines.drop(); lines.fill(1) && !holdsCount(0) && tick(lines); lines.drop()) {
            }
            continue;
        }
        // Example: expecting 5 but reading 8 asks about cycles after 4, then goes on from 8; a
        // smaller number is asked about alike.
        if (cycle != expected) {
            if (!askOn(QStringLiteral("Es fehlen ein oder mehrere Zyklen nach ZyklusNr. ") +
                           QString::number(expected - 1) + QStringLiteral(" !"),
                       out))
                return;
            expected = cycle;
        }
        first = false;
        m_row.assign(m_device.quantities.size(), QString());
        // Unlike in the separator layouts, each quantity gets its own field's line number below.
        m_rowLines.assign(m_device.quantities.size(), lines.number(0));
        for (int k = 0; k < zl; ++k) {
            if (size_t(k) >= m_byField.size() || m_byField[size_t(k)].empty())
                continue;
            const QString text = QStringView(lines.line(size_t(k))).trimmed().toString();
            for (const int q : m_byField[size_t(k)]) {
                m_row[size_t(q)] = text;
                m_rowLines[size_t(q)] = lines.number(size_t(k));
            }
        }
        if (!deliver(out))
            return;
        // Damaged cycles never advance expected.
        ++expected;
        lines.drop(size_t(zl));
    }
}

} // namespace talur
