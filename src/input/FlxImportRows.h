#pragma once
// The cleaned texts of the rows an import read, one text per target, held until the whole file is read and
// the rows are known to fit: in blocks of UTF-8, each text behind its length, so a row costs little more
// than its characters.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace talur {

class FlxImportRows {
public:
    explicit FlxImportRows(int texts) : m_texts(texts) {}

    void append(const std::vector<QString>& texts); // `texts` texts
    qint64 count() const { return m_count; }
    int texts() const { return m_texts; }

    // Calls each(row, texts) in order for the rows kept (keep[row]; every row when keep is empty); stops
    // when each returns false. Rows not kept are passed over without being decoded.
    void forEach(const std::vector<bool>& keep,
                 const std::function<bool(qint64 row, const std::vector<QString>& texts)>& each) const;

private:
    int m_texts;
    qint64 m_count = 0;
    std::vector<QByteArray> m_blocks;
    std::vector<qint64> m_rowsPerBlock;
};

} // namespace talur
