#include "DbTransaction.h"

#include "RunError.h"

#include <atomic>

namespace talur {

namespace {

// Savepoints rather than BEGIN, so that one of these may run inside another.
QString nextName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("talur_tx%1").arg(++counter);
}

} // namespace

DbTransaction::DbTransaction(Connection& connection) : m_connection(connection), m_name(nextName()) {
    m_connection.execute(QStringLiteral("SAVEPOINT ") + m_name);
    m_active = true;
}

DbTransaction::~DbTransaction() {
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const RunError&) {
        // A connection closed in between has already dropped what was written.
    }
}

void DbTransaction::commit() {
    if (!m_active)
        return;
    m_connection.execute(QStringLiteral("RELEASE ") + m_name);
    m_active = false;
}

void DbTransaction::rollback() {
    if (!m_active)
        return;
    m_active = false;
    m_connection.execute(QStringLiteral("ROLLBACK TO ") + m_name + QStringLiteral("; RELEASE ") + m_name);
}

} // namespace talur
