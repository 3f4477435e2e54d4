#pragma once
// Prepared statements of one connection kept for reuse, keyed by their exact SQL text. Only idle statements
// are kept: a caller takes one out, uses it and gives it back, so two users never share one. A statement
// given back is reset and its bindings cleared, so it holds no lock and no value of its last use.
#include <QHash>
#include <QString>
#include <list>

struct sqlite3_stmt;

namespace talur::db {

class StatementCache {
public:
    explicit StatementCache(int capacity = 256);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement for exactly this text, now the caller's; nullptr when none is kept.
    sqlite3_stmt* take(const QString& sql);
    // Takes a statement back for later use. Beyond the bound the least recently used one is finalized; a
    // second statement for a text already kept is finalized at once.
    void give(const QString& sql, sqlite3_stmt* stmt);
    // Finalizes everything kept: before the connection closes, and before statements that need none
    // outstanding (ATTACH, DETACH, VACUUM).
    void clear();
    int size() const { return int(m_order.size()); }

private:
    struct Entry {
        QString sql;
        sqlite3_stmt* stmt;
    };
    int m_capacity;
    std::list<Entry> m_order; // most recently given back first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace talur::db
