/*
 * Stores imported rows compactly. append() writes each text as a variable-length count followed by
 * its bytes into large byte blocks and counts the rows per block. forEach() walks the blocks in
 * the same order, decoding each length either to rebuild the text or to step past it. Both rely on
 * every row holding exactly m_texts texts.
 */
#include "input/FlxImportRows.h"

namespace talur {

namespace {

constexpr qsizetype kBlock = 1 << 20;

// The length is written seven bits per byte, low bits first, with the high bit set on every byte
// but the last: 300 becomes 0xAC, 0x02.
void putLength(QByteArray& out, qsizetype n) {
    while (n >= 0x80) {
        out.append(char(0x80 | (n & 0x7F)));
        n >>= 7;
    }
    out.append(char(n));
}

// Reads what putLength wrote and moves p past it: 0xAC, 0x02 gives 0x2C + (2 << 7) = 300.
qsizetype getLength(const char*& p) {
    qsizetype n = 0;
    for (int shift = 0;; shift += 7) {
        const auto c = static_cast<unsigned char>(*p++);
        n |= qsizetype(c & 0x7F) << shift;
        if (c < 0x80)
            return n;
    }
}

void putText(QByteArray& out, const QString& text) {
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Pure ASCII text is copied one byte per character, which is already its UTF-8 form, so
    // forEach decodes both kinds with fromUtf8.
    if (ascii) {
        putLength(out, text.size());
        for (const QChar c : text)
            out.append(char(c.unicode()));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    putLength(out, utf8.size());
    out.append(utf8);
}

} // namespace

void FlxImportRows::append(const std::vector<QString>& texts) {
    qsizetype need = 0;
    for (const QString& t : texts)
        need += t.size() * 3 + 5;
    // A row never spans two blocks; a block is filled up before the next is begun, so none moves in memory.
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < need) {
        m_blocks.emplace_back();
        // A row larger than a standard block gets a block of its own size.
        m_blocks.back().reserve(std::max(kBlock, need));
        m_rowsPerBlock.push_back(0);
    }
    QByteArray& block = m_blocks.back();
    for (const QString& t : texts)
        putText(block, t);
    ++m_rowsPerBlock.back();
    ++m_count;
}

void FlxImportRows::forEach(const std::vector<bool>& keep,
                            const std::function<bool(qint64, const std::vector<QString>&)>& each) const {
    auto texts = std::vector<QString>(size_t(m_texts));
    qint64 row = 0;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const char* p = m_blocks[b].constData();
        for (qint64 r = 0; r < m_rowsPerBlock[b]; ++r, ++row) {
            // A row past the end of a non-empty keep vector counts as dropped.
            const bool kept = keep.empty() || (size_t(row) < keep.size() && keep[size_t(row)]);
            for (int t = 0; t < m_texts; ++t) {
                const qsizetype n = getLength(p);
                if (kept)
                    texts[size_t(t)] = QString::fromUtf8(p, n);
                p += n;
            }
            if (kept && !each(row, texts))
                return;
        }
    }
}

} // namespace talur
