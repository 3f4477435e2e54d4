/*
 * Reads a project database into one fingerprint per record, so that two databases can be compared
 * record by record. Each table's rows are hashed value by value and grouped by the key in their
 * first column. Each group is then sorted and folded, together with the table name, into the
 * record's fingerprint. lesen files each record under its case-folded identifier or, failing that,
 * under its key.
 */
#include "records/Satzbestand.h"

#include "platform/core/Database.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace talur {

// The fingerprint is folded in this order, so the order must be the same for two readings that are
// compared.
const char* const Satzbestand::kTabellen[7] = {"E1", "E2", "E3", "A1", "G0", "V1", "V2"};

namespace {

class Fnv {
public:
    // Each byte is XORed into the hash and the hash is then multiplied, wrapping at 64 bits; the
    // result depends on byte order.
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ULL;
        }
    }
    // Hashes the value's bytes as stored, so width counts: a float and a double of the same number
    // differ.
    template <typename T> void addValue(T value) { add(&value, sizeof value); }
    quint64 value() const { return m_hash; }

private:
    quint64 m_hash = 14695981039346656037ULL;
};

// One stored value by its type, so that 1, 1.0 and "1" differ and every bit of a number counts.
void addVariant(Fnv& hash, const Variant& value) {
    const auto type = value.type();
    hash.addValue(static_cast<int>(type));
    switch (type) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        break;
    case Variant::Type::Boolean:
    case Variant::Type::Integer:
    case Variant::Type::Long:
        // All three integer types are widened to the same 64 bits; the type tag added above still
        // tells them apart.
        hash.addValue(qint64(value.toInt32()));
        break;
    case Variant::Type::Single:
        hash.addValue(value.toSingle());
        break;
    case Variant::Type::Double:
    case Variant::Type::Date:
        hash.addValue(value.toDouble());
        break;
    case Variant::Type::String: {
        const QByteArray text = value.toText().toUtf8();
        // The length before the bytes keeps "ab","c" apart from "a","bc" in neighbouring columns.
        hash.addValue(qint64(text.size()));
        hash.add(text.constData(), size_t(text.size()));
        break;
    }
    }
}

struct Zeilen {
    std::map<int32_t, std::vector<quint64>> proSchluessel; // row fingerprints by key
};

// Every row of a table by its key; the columns in skip are left out of the fingerprint.
Zeilen zeilenLesen(Connection& connection, const QString& table, const QString& skip = {}) {
    Zeilen zeilen;
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [%1]").arg(table), connection);
    const int columns = rs.fieldCount();
    // With no match or an empty skip this stays -1 and every column counts; with several matches,
    // the last one is skipped.
    int skipped = -1;
    for (int i = 0; i < columns; ++i)
        if (!skip.isEmpty() && rs.fieldName(i).compare(skip, Qt::CaseInsensitive) == 0)
            skipped = i;
    for (; !rs.eof(); rs.moveNext()) {
        Fnv hash;
        // Column 0 is taken as the key: it groups the row and is left out of the row's
        // fingerprint.
        for (int i = 1; i < columns; ++i)
            if (i != skipped)
                addVariant(hash, rs.value(i));
        zeilen.proSchluessel[rs.value(0).toInt32()].push_back(hash.value());
    }
    rs.close();
    return zeilen;
}

} // namespace

QString Satzbestand::identitaet(const QString& ken) {
    // Case folding makes "AB" and "ab" one identity; the "k:" and "#" prefixes keep identifiers
    // and keys apart.
    return QStringLiteral("k:") + ken.toCaseFolded();
}

QString Satzbestand::identitaet(int32_t id) {
    return QStringLiteral("#%1").arg(id);
}

const SatzStand* Satzbestand::finden(const QString& identitaet) const {
    const auto it = m_saetze.find(identitaet);
    return it == m_saetze.end() ? nullptr : &it->second;
}

Satzbestand Satzbestand::lesen(Connection& connection) {
    // Identifier and active flag of every key that has an E1 row.
    std::map<int32_t, std::pair<QString, bool>> kopf;
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT [ID],[KEN],[AKT] FROM [E1]"), connection);
        for (; !rs.eof(); rs.moveNext())
            kopf[rs.value(0).toInt32()] = {rs.isNull(1) ? QString() : rs.value(1).toText(),
                                           !rs.isNull(2) && rs.value(2).toBool()};
        rs.close();
    }
    std::map<int32_t, Fnv> abdruecke;
    for (const char* name : kTabellen) {
        const QString table = QLatin1String(name);
        if (!connection.hasTable(table))
            continue;
        Zeilen zeilen = zeilenLesen(connection, table, table == QLatin1String("E1") ? QStringLiteral("AKT")
                                                                                      : QString());
        for (auto& [id, rows] : zeilen.proSchluessel) {
            // Sorting makes the fingerprint independent of the order in which rows arrive.
            std::sort(rows.begin(), rows.end());
            Fnv& hash = abdruecke[id];
            // Table name and row count go in before the rows, so the same rows in another table
            // give another fingerprint.
            hash.add(name, std::strlen(name));
            hash.addValue(quint64(rows.size()));
            for (const quint64 row : rows)
                hash.addValue(row);
        }
    }
    Satzbestand bestand;
    // Only keys with a row in some table appear. The map gives ids in ascending order, so the
    // lower id gets a shared identifier: for ids 5 "AB" and 9 "ab", 5 goes under "k:ab" and 9
    // under "#9".
    for (const auto& [id, hash] : abdruecke) {
        SatzStand stand;
        stand.id = id;
        stand.abdruck = hash.value();
        QString key = identitaet(id);
        if (const auto it = kopf.find(id); it != kopf.end()) {
            stand.ken = it->second.first;
            // The active flag is kept here even though it is left out of the E1 fingerprint, so
            // activating a record does not change abdruck.
            stand.akt = it->second.second;
            // A second record with the same identifier (an older import) keeps to its key.
            if (!stand.ken.isEmpty() && !bestand.m_saetze.contains(identitaet(stand.ken)))
                key = identitaet(stand.ken);
        }
        bestand.m_saetze.emplace(key, stand);
    }
    return bestand;
}

} // namespace talur
