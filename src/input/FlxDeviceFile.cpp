#include "input/FlxDeviceFile.h"

#include <QStringDecoder>

namespace talur {

namespace {

QString lineFault(qsizetype index) {
    return QStringLiteral("Zeile ") + QString::number(index + 1) +
           QStringLiteral(" der Elektronikdatei enthält kein Trennzeichen!");
}

QString endFault(qsizetype record) {
    return QStringLiteral("Die Elektronikdatei endet mitten in ZyklusNr. ") + QString::number(record) +
           QStringLiteral("!");
}

// Control characters besides tab, line ends, form feed and the old end-of-file mark speak for a binary file.
bool looksBinary(const QByteArray& bytes) {
    qsizetype control = 0;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return true;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A)
            ++control;
    }
    return control * 20 > bytes.size();
}

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes); // older devices write their own code page
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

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
    FlxDeviceRows out;
    const int minFields = m_device.layout() == FlxLayout::ValuePerLine ? 2 : 1;
    if (m_device.ZL < minFields) {
        fault(out, QStringLiteral("Die Elektronikvorgaben ") + m_device.AKVK +
                       QStringLiteral(" geben keine gültige Anzahl der Felder je Datensatz an!"));
        return out;
    }
    if (looksBinary(bytes)) {
        fault(out, QStringLiteral("Die Elektronikdatei ist keine Textdatei!"));
        return out;
    }
    m_text = decode(bytes);
    m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines.clear();
    for (const QStringView line : QStringView(m_text).tokenize(QLatin1Char('\n')))
        m_lines.push_back(line);
    while (!m_lines.empty() && m_lines.back().trimmed().isEmpty())
        m_lines.pop_back();
    if (m_lines.empty()) {
        fault(out, QStringLiteral("Die Elektronikdatei ist leer!"));
        return out;
    }
    switch (m_device.layout()) {
    case FlxLayout::RecordPerLine:
        readRecordPerLine(out);
        break;
    case FlxLayout::RecordsPerLine:
        readRecordsPerLine(out);
        break;
    case FlxLayout::ValuePerLine:
        readValuePerLine(out);
        break;
    }
    if (out.rows.empty() && out.end == FlxDeviceRows::End::Read)
        fault(out, QStringLiteral("Die Elektronikdatei enthält keine Messwerte!"));
    return out;
}

qsizetype FlxDeviceFile::skipHeaderLines(qsizetype linesPerRecord, bool markerEqualsLine) const {
    if (const auto n = m_device.headerCount())
        return std::min<qsizetype>(qsizetype(*n) * linesPerRecord, qsizetype(m_lines.size()));
    const QString& marker = m_device.KENZ1KZ;
    if (marker.isEmpty())
        return 0; // neither count nor marker: the file has no header
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const bool found = markerEqualsLine ? m_lines[i].trimmed() == marker : m_lines[i].contains(marker);
        if (found)
            return qsizetype(i) + 1;
    }
    return -1;
}

bool FlxDeviceFile::takeRecord(QStringView record, bool firstCaseless, std::vector<QString>& row) const {
    row.assign(m_device.quantities.size(), QString());
    const QString& sep = m_device.TZS;
    qsizetype pos = 0;
    for (int k = 0; k < m_device.ZL; ++k) {
        const Qt::CaseSensitivity cs = k == 0 && firstCaseless ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const qsizetype end = record.indexOf(sep, pos, cs);
        const bool last = k == m_device.ZL - 1;
        if (end < 0 && !last)
            return false;
        const QStringView field = end < 0 ? record.mid(pos) : record.mid(pos, end - pos);
        if (size_t(k) < m_byField.size() && !m_byField[size_t(k)].empty()) {
            const QString text = field.trimmed().toString();
            for (const int q : m_byField[size_t(k)])
                row[size_t(q)] = text;
        }
        if (end >= 0)
            pos = end + sep.size();
    }
    return true;
}

void FlxDeviceFile::readRecordPerLine(FlxDeviceRows& out) {
    const qsizetype start = skipHeaderLines(1, false);
    if (start < 0)
        return fault(out, mismatchText());
    const qsizetype n = qsizetype(m_lines.size());
    qsizetype record = 0;
    std::vector<QString> row;
    out.rows.reserve(size_t(n - start));
    for (qsizetype i = start; i < n; ++i) {
        const QStringView line = m_lines[size_t(i)];
        if (line.trimmed().isEmpty())
            continue;
        ++record;
        if (m_device.ZL > 1 && !line.contains(m_device.TZS))
            return fault(out, lineFault(i));
        if (!takeRecord(line, false, row)) {
            if (i == n - 1)
                return fault(out, endFault(record));
            if (!m_ask(QStringLiteral("ZyklusNr. ") + QString::number(record) +
                       QStringLiteral(" ist beschädigt!"))) {
                out.end = FlxDeviceRows::End::Cancelled;
                return;
            }
            continue;
        }
        out.rows.push_back(std::move(row));
    }
}

void FlxDeviceFile::readRecordsPerLine(FlxDeviceRows& out) {
    const QString& tzz = m_device.TZZ;
    const QString& tzs = m_device.TZS;
    qsizetype skip = 0;
    qsizetype startLine = 0, offset = 0;
    if (const auto n = m_device.headerCount()) {
        skip = *n;
    } else if (!m_device.KENZ1KZ.isEmpty()) {
        startLine = -1;
        for (size_t i = 0; i < m_lines.size() && startLine < 0; ++i) {
            const qsizetype at = m_lines[i].indexOf(m_device.KENZ1KZ);
            if (at >= 0) {
                startLine = qsizetype(i);
                offset = at + m_device.KENZ1KZ.size();
            }
        }
        if (startLine < 0)
            return fault(out, mismatchText());
    }
    const qsizetype n = qsizetype(m_lines.size());
    qsizetype record = 0;
    std::vector<QString> row;
    for (qsizetype i = startLine; i < n; ++i) {
        const QStringView line = i == startLine ? m_lines[size_t(i)].mid(offset) : m_lines[size_t(i)];
        if (line.trimmed().isEmpty())
            continue;
        if (m_device.ZL > 1 && !line.contains(tzz) && !line.contains(tzs, Qt::CaseInsensitive)) {
            if (skip > 0) {
                --skip; // a header line counts as one record
                continue;
            }
            return fault(out, lineFault(i));
        }
        std::vector<QStringView> pieces;
        for (const QStringView piece : line.tokenize(tzz))
            if (!piece.trimmed().isEmpty())
                pieces.push_back(piece);
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (skip > 0) {
                --skip;
                continue;
            }
            ++record;
            if (takeRecord(pieces[p], true, row)) {
                out.rows.push_back(std::move(row));
                continue;
            }
            if (i == n - 1 && p == pieces.size() - 1)
                return fault(out, endFault(record));
            if (!m_ask(QStringLiteral("ZyklusNr. ") + QString::number(record) +
                       QStringLiteral(" ist beschädigt!"))) {
                out.end = FlxDeviceRows::End::Cancelled;
                return;
            }
        }
    }
}

void FlxDeviceFile::readValuePerLine(FlxDeviceRows& out) {
    const int zl = m_device.ZL;
    qsizetype i = skipHeaderLines(zl, true);
    if (i < 0)
        return fault(out, mismatchText());
    qsizetype expected = m_device.headerCount().value_or(0);
    const qsizetype n = qsizetype(m_lines.size());
    const auto holdsCount = [&](qsizetype k) {
        bool ok = false;
        return m_lines[size_t(k)].trimmed().toInt(&ok) == zl - 1 && ok;
    };
    bool first = true;
    std::vector<QString> row;
    while (i < n) {
        bool damaged = !holdsCount(i);
        bool cycleOk = false;
        qsizetype cycle = 0;
        if (!damaged) {
            if (i + zl > n)
                return fault(out, endFault(expected));
            cycle = m_lines[size_t(i + 1)].trimmed().toLongLong(&cycleOk);
            damaged = !cycleOk; // a cycle line that holds no number is a damaged cycle as well
        }
        if (damaged) {
            const QString text = first ? mismatchText()
                                       : QStringLiteral("ZyklusNr. ") + QString::number(expected - 1) +
                                             QStringLiteral(" der Elektronikdatei ist beschädigt!");
            first = false;
            if (!m_ask(text)) {
                out.end = FlxDeviceRows::End::Cancelled;
                return;
            }
            // On to the next line that opens a cycle; the current row stays unwritten.
            for (++i; i < n && !holdsCount(i); ++i) {
            }
            continue;
        }
        if (cycle != expected) {
            if (!m_ask(QStringLiteral("Es fehlen ein oder mehrere Zyklen nach ZyklusNr. ") +
                       QString::number(expected - 1) + QStringLiteral(" !"))) {
                out.end = FlxDeviceRows::End::Cancelled;
                return;
            }
            expected = cycle;
        }
        first = false;
        row.assign(m_device.quantities.size(), QString());
        for (int k = 0; k < zl; ++k) {
            if (size_t(k) >= m_byField.size() || m_byField[size_t(k)].empty())
                continue;
            const QString text = m_lines[size_t(i + k)].trimmed().toString();
            for (const int q : m_byField[size_t(k)])
                row[size_t(q)] = text;
        }
        out.rows.push_back(std::move(row));
        ++expected;
        i += zl;
    }
}

} // namespace talur
