/*
 * Keeps idle prepared statements in a list ordered by when they were given back, with a hash from
 * SQL text to list position. take unlinks an entry and hands the statement to the caller. give
 * resets it, puts it at the front and finalizes from the back beyond the capacity. clear and the
 * destructor finalize all that remain.
 */
#include "StatementCache.h"

#include <sqlite3.h>

namespace talur::db {

StatementCache::StatementCache(int capacity) : m_capacity(capacity) {}

StatementCache::~StatementCache() {
    clear();
}

sqlite3_stmt* StatementCache::take(const QString& sql) {
    const auto found = m_index.find(sql);
    if (found == m_index.end())
        return nullptr;
    sqlite3_stmt* stmt = found.value()->stmt;
    m_order.erase(found.value());
    m_index.erase(found);
    return stmt;
}

void StatementCache::give(const QString& sql, sqlite3_stmt* stmt) {
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A capacity of zero or less keeps nothing, so every statement given back is finalized at
    // once.
    if (m_capacity <= 0 || m_index.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    m_order.push_front({sql, stmt});
    m_index.insert(sql, m_order.begin());
    // With capacity 2, giving back A, B and C leaves C, B, and A is finalized.
    while (int(m_order.size()) > m_capacity) {
        m_index.remove(m_order.back().sql);
        sqlite3_finalize(m_order.back().stmt);
        m_order.pop_back();
    }
}

void StatementCache::clear() {
    for (const Entry& entry : m_order)
        sqlite3_finalize(entry.stmt);
    m_order.clear();
    m_index.clear();
}

} // namespace talur::db
