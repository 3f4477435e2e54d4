#pragma once
// All-or-nothing writes on one connection: the rows written between the start and commit() stay, any
// other end (an exception, an early return, a failed transfer) takes them all back. Nests: an inner one
// commits into the outer one, which still decides.
#include "Database.h"

#include <QString>

namespace talur {

class DbTransaction {
public:
    // Throws RunError when the connection is closed or the engine refuses.
    explicit DbTransaction(Connection& connection);
    // Rolls back unless committed; never throws.
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Connection& m_connection;
    QString m_name;
    bool m_active = false;
};

} // namespace talur
