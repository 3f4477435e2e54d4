// One version number in the about box and the tools' --version; the about box's system line.
#include "shell/AboutSystem.h"
#include "shell/frmINFO.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talur::test {

// Each tool's executable, named by a compile-time macro, is run with --version. Standard output
// must be exactly name, space, project version and a newline; standard error must be empty and the
// exit code 0.
TEST(Version, ToolsPrintTheirNameAndTheProjectVersionAndNothingElse) {
    struct Case {
        const char* program;
        const char* name;
    } cases[] = {{TALUR_BATCH_EXE, "talur-batch"}, {TALUR_ADMIN_EXE, "talur-admin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        process.start(QString::fromLocal8Bit(c.program), {QStringLiteral("--version")});
        // A 30-second limit stops a hanging tool. ASSERT ends this case because the checks below
        // would be meaningless.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray(c.name) + ' ' + TALUR_PROJECT_VERSION + '\n');
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
}

// Writes to /dev/full always fail. A tool must report that with a non-zero exit code, not with 0.
TEST(Version, AVersionThatCannotBeWrittenIsNoSuccess) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    for (const char* program : {TALUR_BATCH_EXE, TALUR_ADMIN_EXE}) {
        SCOPED_TRACE(program);
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QString::fromLocal8Bit(program), {QStringLiteral("--version")});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_NE(process.exitCode(), 0);
    }
}

// Language 3 and language 1 each give their own captions. The system line has the form caption,
// distribution, ", Qt " and the running Qt version.
TEST(AboutBox, ShowsTheProjectVersionAndTheSystemInBothLanguages) {
    struct Case {
        int sprache;
        const char* version;
        const char* system;
    } cases[] = {{3, "Programmversion ", "Betriebssystem: "}, {1, "Program version ", "Operating system: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprache);
        const frmINFO info(c.sprache);
        EXPECT_EQ(info.versionLine(), QLatin1String(c.version) + QLatin1String(TALUR_PROJECT_VERSION));
        const QString system = info.systemLine();
        EXPECT_TRUE(system.startsWith(QLatin1String(c.system))) << system.toStdString();
        EXPECT_TRUE(system.endsWith(QStringLiteral(", Qt ") + QLatin1String(qVersion()))) << system.toStdString();
        // The caption is cut from the front, and ", Qt " (5 characters) plus the version from the
        // back. For example, "Operating system: Arch, Qt x.y.z" with mid(18) and chopped(10)
        // leaves "Arch", which must not be blank.
        const QString distribution =
            system.mid(qsizetype(qstrlen(c.system))).chopped(qsizetype(qstrlen(qVersion())) + 5);
        EXPECT_FALSE(distribution.trimmed().isEmpty()) << system.toStdString();
        // The version caption of old stays as it was.
        EXPECT_TRUE(info.lblINFO(4).startsWith(QStringLiteral("Version ")));
        // The old label 4 keeps its own text and does not repeat the version line.
        EXPECT_NE(info.lblINFO(4), info.versionLine());
    }
}

#ifdef Q_OS_LINUX
TEST(AboutBox, SystemLineNamesTheDistributionOfThisMachine) {
    QFile file(QStringLiteral("/etc/os-release"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no /etc/os-release on this machine";
    // PRETTY_NAME on its own line is taken, with optional double quotes around it. The test is
    // skipped when the file has no such plain line.
    const QRegularExpression pretty(QStringLiteral("^PRETTY_NAME=\"?([^\"\\n]+)\"?$"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pretty.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        GTEST_SKIP() << "/etc/os-release has no plain PRETTY_NAME";
    EXPECT_TRUE(frmINFO(3).systemLine().contains(match.captured(1))) << match.captured(1).toStdString();
}
#endif

// The parser must read os-release the way a shell would: it handles both kinds of quotes,
// backslash escapes inside double quotes, comments, blank lines, surrounding spaces and CR line
// ends. It falls back to NAME plus VERSION when PRETTY_NAME is missing or empty, and returns an
// empty string when nothing is usable.
TEST(AboutSystem, DistributionIsReadAsTheShellWouldReadTheOsReleaseFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* distribution;
    } cases[] = {
        {"double quotes", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"single quotes", "PRETTY_NAME='Fedora Linux 40 (Workstation Edition)'", "Fedora Linux 40 (Workstation Edition)"},
        {"no quotes", "ID=arch\nPRETTY_NAME=Arch\n", "Arch"},
        {"escapes in double quotes", "PRETTY_NAME=\"A \\\"quoted\\\" \\$name\\\\\"", "A \"quoted\" $name\\"},
        {"comment and blank lines", "# PRETTY_NAME=\"wrong\"\n\n  PRETTY_NAME=\"Right 1\"  \n", "Right 1"},
        {"name and version without pretty name", "NAME=\"Alpine Linux\"\nVERSION=\"3.20\"\n", "Alpine Linux 3.20"},
        {"empty pretty name", "PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"},
        {"value with an equals sign", "PRETTY_NAME=\"x=y\"", "x=y"},
        {"nothing usable", "ID=custom\nfoo\n", ""},
        {"Windows line ends", "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\r\n", "Ubuntu 24.04 LTS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AboutSystem::distribution(QString::fromUtf8(c.text)), QString::fromUtf8(c.distribution)) << c.name;
}

} // namespace talur::test
