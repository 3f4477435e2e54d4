// A program folder whose parent the user cannot write (installed under /opt, owned by root): the run
// keeps its working copy, lock, base and recovery in the user's data folder and writes nothing beside.
#include "ShellFixture.h"

#include "records/ProjektStand.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace talur::test {

namespace {

class InstalledRun : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        // A file where the folder of the users would go stops root too, unlike permissions.
        QFile blocker(root() + QStringLiteral("/BENUTZER"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        m_beforeRun = besideProgramFolder();
    }
    void TearDown() override {
        ShellTest::TearDown();
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_oldData);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // Everything in the installation folder but the project and the settings, which a run writes by design.
    QStringList besideProgramFolder() const {
        QStringList paths;
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(projectsFolder()) && !path.startsWith(settingsFolder()) &&
                !path.startsWith(root() + QStringLiteral("/config")))
                paths << path + QStringLiteral(" ") + QString::number(QFileInfo(path).size());
        }
        paths.sort();
        return paths;
    }
    QString dataWorkingCopy() const {
        return m_data.path() + u'/' + QCoreApplication::applicationName() + QStringLiteral("/BENUTZER/TESTER/TALUR.db");
    }

    TempFolder m_data;
    QByteArray m_oldData;
    bool m_hadData = false;
    QStringList m_beforeRun;
};

void addRecordTo(Connection& connection, const QString& ken) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1]"), connection);
    rs.addNew();
    rs.setValue(QStringLiteral("ID"), Variant(int32_t(7)));
    rs.setValue(QStringLiteral("KEN"), Variant(ken));
    rs.setValue(QStringLiteral("AKT"), Variant(true));
    rs.update();
}

} // namespace

TEST_F(InstalledRun, WorkingCopyLockAndBaseLieInTheUsersDataFolderAndSaveReachesTheProject) {
    ASSERT_EQ(start(), StartResult::Running);
    const QString copy = dataWorkingCopy();
    EXPECT_EQ(m_main->context().XMDBPFAD(), copy);
    EXPECT_EQ(m_main->cnnX().path(), copy);
    EXPECT_TRUE(QFileInfo::exists(StartUp::lockFilePath(copy)));
    EXPECT_TRUE(QFileInfo::exists(ProjektStand::basisPfad(copy)));

    addRecordTo(m_main->cnnX(), QStringLiteral("NEU"));
    m_main->setChanged(true);
    m_dialogs.queueAnswer(MsgAnswer::Yes);
    m_main->mnuBEENDEN_Click();

    EXPECT_EQ(countRecords(projectDb()), 1);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(StartUp::lockFilePath(copy)));
    EXPECT_FALSE(QFileInfo::exists(ProjektStand::basisPfad(copy)));
    EXPECT_EQ(besideProgramFolder(), m_beforeRun);
}

TEST_F(InstalledRun, InterruptedRunIsFoundAgainInTheUsersDataFolder) {
    ASSERT_EQ(start(), StartResult::Running);
    addRecordTo(m_main->cnnX(), QStringLiteral("KEPT"));
    m_main->setChanged(true);
    // Nobody to ask at the session's end: the changes stay in the working copy.
    m_main->sessionEnds();
    ASSERT_TRUE(QFileInfo::exists(dataWorkingCopy()));
    EXPECT_EQ(countRecords(projectDb()), 0);

    m_dialogs.clearTranscript();
    m_dialogs.queueAnswer(MsgAnswer::Yes);
    ASSERT_EQ(start(), StartResult::Running);
    ASSERT_EQ(m_dialogs.transcript().size(), 1);
    EXPECT_EQ(m_dialogs.transcript().first().text, StartUp::textInterrupted(3));
    EXPECT_EQ(countRecords(m_main->cnnX().path()), 1);
    EXPECT_TRUE(m_main->changed());
    EXPECT_EQ(besideProgramFolder(), m_beforeRun);
    m_main->setChanged(false);
    m_main->mnuBEENDEN_Click();
}

} // namespace talur::test
