#pragma once
// The records of a project database as a merge sees them: each record by its identity (the identifier
// without regard to case; rows without a record of their own by their key), with its key, its active flag
// and a fingerprint of all its rows in every table (key and active flag left out, row order left out).
#include <QString>
#include <cstdint>
#include <map>

namespace talur {

class Connection;

struct SatzStand {
    int32_t id = 0;
    QString ken;
    bool akt = false;
    quint64 abdruck = 0; // fingerprint of the rows
};

class Satzbestand {
public:
    // Reads every record of the database (E1, E2, E3, A1, G0, and V1 and V2 where the project has
    // them).
    static Satzbestand lesen(Connection& connection);

    const std::map<QString, SatzStand>& saetze() const { return m_saetze; }
    const SatzStand* finden(const QString& identitaet) const;

    // The identity of a record with this identifier, or of rows with this key and no identifier.
    static QString identitaet(const QString& ken);
    static QString identitaet(int32_t id);

    // The tables that hold rows of a record, in copy order; the optional ones last.
    static const char* const kTabellen[7];

private:
    std::map<QString, SatzStand> m_saetze;
};

} // namespace talur
