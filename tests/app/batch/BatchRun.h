#pragma once
// One run of the batch command table in the test process, or of the program itself in a process of its
// own, with what it wrote.
#include "app/batch/BatchCommands.h"
#include "platform/core/Database.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>

namespace talur::batch {

struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
    QJsonObject json() const {
        QJsonParseError error;
        const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return doc.object();
    }
};

inline BatchRun batch(const QStringList& arguments) {
    std::ostringstream out, err;
    BatchRun run;
    run.status = runBatch(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// To show that a command leaves the database it was given as it was.
inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The German locale for the C library as well as for Qt: the system's de_DE.UTF-8 where it is installed,
// else one compiled once from the locale sources into a folder of the test (LOCPATH). Empty after a
// failure that was reported.
inline QString germanLocalePath(bool& available) {
    static const struct Made {
        bool ok = false;
        QString path;
        std::unique_ptr<test::TempFolder> folder;
    } made = [] {
        Made m;
        QProcess list;
        list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
        if (list.waitForFinished(10000) && QString::fromLocal8Bit(list.readAllStandardOutput())
                                               .contains(QLatin1String("de_DE.utf8"), Qt::CaseInsensitive)) {
            m.ok = true;
            return m;
        }
        m.folder = std::make_unique<test::TempFolder>();
        QProcess compile;
        compile.start(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), m.folder->file(QStringLiteral("de_DE.UTF-8"))});
        m.ok = compile.waitForFinished(60000) && compile.exitStatus() == QProcess::NormalExit &&
               compile.exitCode() == 0;
        if (m.ok)
            m.path = m.folder->path();
        return m;
    }();
    available = made.ok;
    return made.path;
}

// "de" or "en" for the whole process: LC_ALL and LANG, as a user's shell would set them.
inline QProcessEnvironment localeEnvironment(const QString& language) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE") ||
            name == QLatin1String("LOCPATH"))
            env.remove(name);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString name =
        language == QLatin1String("de") ? QStringLiteral("de_DE.UTF-8") : QStringLiteral("en_US.UTF-8");
    env.insert(QStringLiteral("LC_ALL"), name);
    env.insert(QStringLiteral("LANG"), name);
    if (language == QLatin1String("de")) {
        bool available = false;
        const QString path = germanLocalePath(available);
        EXPECT_TRUE(available)
            << "no de_DE.UTF-8 locale and none could be compiled (scripts/deps installs 'locales')";
        if (!path.isEmpty())
            env.insert(QStringLiteral("LOCPATH"), path);
    }
    return env;
}

// A run of the program talur-batch itself.
struct ProcessRun {
    bool finished = false; // ended by itself, not by a signal or the time-out
    int status = -1;
    QByteArray out;
    QByteArray err;
    QString firstErrorLine() const { return QString::fromUtf8(err).section(QLatin1Char('\n'), 0, 0); }
};

inline ProcessRun runProgram(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TALUR_BATCH_EXE), arguments);
    ProcessRun run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        process.kill();
    process.waitForFinished(5000);
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A run a command refuses: its exit status and the start of its first error line, no output, no file.
struct Refused {
    const char* name;
    QStringList extra; // options after the record
    const char* record;
    bool dropTables; // the project loses `tables` before this run, for good
    int status;
    const char* firstLine;
};

// `command` gives the arguments for a record, without --out; the cases run in order on the project `db`.
inline void expectRefused(const QString& db, const QStringList& tables, const QString& out,
                          const std::function<QStringList(const char* record)>& command,
                          std::span<const Refused> cases) {
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dropTables) {
            Connection cnn;
            cnn.open(db);
            for (const QString& table : tables)
                cnn.execute(QStringLiteral("DROP TABLE [%1];").arg(table));
            cnn.close();
        }
        const BatchRun run = batch(command(c.record) << c.extra << QStringLiteral("--out") << out);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err.rfind(c.firstLine, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace talur::batch
