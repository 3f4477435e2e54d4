#pragma once
// Small fixtures shared by the tests.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace talur {
class Connection;
}

namespace talur::test {

// A temporary folder that lives as long as the object.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Runs a statement and gives its rows, each row's values joined with '|' (NULL as "<null>").
QStringList rowsOf(Connection& connection, const QString& sql);
// The same on a database file, opened read-only for the statement.
QStringList rowsOf(const QString& database, const QString& sql);

// The name of a parameterised case as gtest accepts it: every character but letters and digits becomes '_'.
std::string caseName(const char* name);
// For INSTANTIATE_TEST_SUITE_P with parameters that carry a `name`.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const { return caseName(info.param.name); }
};

} // namespace talur::test
