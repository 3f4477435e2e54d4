/*
 * Implements the shared test helpers: a temporary folder that throws when it cannot be created,
 * query rows rendered as '|'-joined text, and gtest-safe case names.
 */
#include "support/TestSupport.h"

#include "platform/core/Database.h"

#include <cctype>
#include <stdexcept>

namespace talur::test {

TempFolder::TempFolder() {
    // Throwing here keeps a test from running against a folder that does not exist.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QStringList rowsOf(Connection& connection, const QString& sql) {
    Recordset rs;
    rs.open(sql, connection);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.isNull(i) ? QStringLiteral("<null>") : rs.value(i).toText());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList rowsOf(const QString& database, const QString& sql) {
    Connection connection;
    connection.openReadOnly(database);
    return rowsOf(connection, sql);
}

std::string caseName(const char* name) {
    std::string s = name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

} // namespace talur::test
