#pragma once
// MERIDAN in a temporary installation: <root>/inst/MERIDAN's folder with TALUR's program folder
// inst/TALUR (the program and the empty database, which holds one marker record so that a copy of it can
// be told from a database made from the schema), a home folder, settings in <root>/config, user TESTER.
#include "meridan/Meridan.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/DbAdmin.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QMap>
#include <gtest/gtest.h>
#include <optional>

namespace talur::test {

struct Launch {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

class MeridanTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return m_root.path(); }
    QString meridanFolder() const { return m_root.file(QStringLiteral("inst")); }
    QString talurFolder() const { return meridanFolder() + QStringLiteral("/TALUR"); }
    QString home() const { return m_root.file(QStringLiteral("home")); }
    QString settingsFolder() const { return home() + QStringLiteral("/Orvalis/Einstellungen"); }
    QString projectsFolder() const { return home() + QStringLiteral("/Orvalis/Projekte"); }

    // A loaded Meridan whose starts of TALUR are recorded in m_launches (answered with m_launchWorks).
    Meridan& make(int sprache = 3);
    // make() and the folders set up at their suggested places.
    Meridan& makeSetUp(int sprache = 3);

    static void makeProgram(const QString& folder);
    // A project folder whose TALUR.db holds `records` rows in E1.
    QString addProject(const QString& name, int records);
    static void addRecords(const QString& database, int count);
    std::optional<AdminRow> adminRow() const;

    // Every file below a folder with its bytes, to show that nothing was changed, added or removed.
    static QMap<QString, QByteArray> contents(const QString& folder);

    TempFolder m_root;
    ScopedScriptedDialogs m_dialogs;
    std::unique_ptr<Meridan> m_meridan;
    QList<Launch> m_launches;
    bool m_launchWorks = true;
};

} // namespace talur::test
