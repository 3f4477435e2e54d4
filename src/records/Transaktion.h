#pragma once
// A transaction on a connection: committed by commit(), rolled back when left without it.
#include "platform/core/Database.h"

namespace talur {

class Transaktion {
public:
    explicit Transaktion(Connection& connection) : m_connection(connection) {
        m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~Transaktion() {
        if (m_open) {
            try {
                m_connection.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The engine has rolled back already when the failure ended the transaction.
            }
        }
    }
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

    void commit() {
        m_connection.execute(QStringLiteral("COMMIT"));
        m_open = false;
    }

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace talur
