/*
 * Implements the talur-admin commands. run picks a command by its first argument, checks that
 * command's options and calls setup, device, demo or show. Any RunError thrown inside becomes exit
 * code 1 with its description, and bad usage becomes exit code 2 with the usage text. setup builds
 * the settings folder and the project through FrameSetup and then stores the user's ADMIN row.
 * device reads a size-limited JSON file into a DeviceConfig and stores it in the presets database,
 * while show reads the stored settings folder and the current user's row back. Each step reports
 * to out as one line.
 */
#include "app/admin/AdminTool.h"

#include "meridan/FrameSetup.h"
#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "platform/core/RunError.h"
#include "platform/core/SystemInfo.h"
#include "records/DbAdmin.h"
#include "records/DbCheck.h"
#include "records/RunContext.h"
#include "app/admin/DemoProject.h"
#include "app/admin/DeviceConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talur {

namespace {

// Same section and key that setup prints and that device and show read back through
// sys::getSetting.
const QString& kSection = FrameSetup::kSection;
const QString& kKey = FrameSetup::kKey;

// The lines the tool prints for each database file, as it goes.
SetupLog printTo(QTextStream& out) {
    // Captures out by reference, so the returned log is only valid while that stream lives; setup
    // uses it only within its own call.
    return [&out](SetupAction action, const QString& path) {
        out << (action == SetupAction::Created ? "created  " : "kept     ") << path << '\n';
    };
}

// Options "--name value" after the command; unknown options are refused.
bool parseOptions(const QStringList& args, SetupOptions& options, QString& error) {
    // Pairs start at index 1 because index 0 is the command: "setup --settings S --projects P
    // --project X" reads pairs at 1, 3 and 5.
    for (qsizetype i = 1; i < args.size(); i += 2) {
        // A trailing name without a value, as in "setup --project", fails with "missing value for
        // --project".
        if (i + 1 >= args.size()) {
            error = QStringLiteral("missing value for ") + args[i];
            return false;
        }
        const QString& name = args[i];
        const QString& value = args[i + 1];
        // A repeated option keeps its last value.
        if (name == QLatin1String("--settings"))
            options.settings = value;
        else if (name == QLatin1String("--projects"))
            options.projects = value;
        else if (name == QLatin1String("--project"))
            options.project = value;
        else if (name == QLatin1String("--person"))
            options.person = value;
        else if (name == QLatin1String("--user"))
            options.user = value;
        else {
            error = QStringLiteral("unknown option ") + name;
            return false;
        }
    }
    // person and user may stay empty; setup fills in their defaults.
    if (options.settings.isEmpty() || options.projects.isEmpty() || options.project.isEmpty()) {
        error = QStringLiteral("setup needs --settings, --projects and --project");
        return false;
    }
    return true;
}

} // namespace

QString AdminTool::usage() {
    return QStringLiteral(
        "Usage:\n"
        "  talur-admin setup --settings DIR --projects DIR --project NAME [--person NAME] [--user NAME]\n"
        "      Prepares the normal mode without the frame program MERIDAN: creates DIR with ARCHIV.db and\n"
        "      VORGABE.db (existing ones are kept after a check), stores DIR as the settings folder\n"
        "      (MERIDAN/Extras/Datenbankpfad) and writes the ADMIN row of the user (default: the current\n"
        "      user) with the projects folder, the project and the person in charge (default: the user).\n"
        "      A missing project folder gets an empty project database.\n"
        "  talur-admin demo DIR [--keep]\n"
        "      Writes the demo project DIR/TE0000.00/TALUR.db with three records (soft clay, stiff clay,\n"
        "      dense sand), replacing an older one; --keep keeps an existing one that is a valid project\n"
        "      database. TALUR in DIR/SOURCE runs on it stand-alone.\n"
        "  talur-admin device [--settings DIR] --file FILE.json\n"
        "      Writes the device configuration described in FILE.json into DIR/VORGABE.db (default: the\n"
        "      stored settings folder); one of the same name (AKVK) is replaced. FILE.json holds AKVK, ZL,\n"
        "      DATUM, UHRZEIT, KENZ1NR, KENZ1KZ, TZS, TZZ and \"quantities\": a list of objects with "
        "SPALTE,\n"
        "      POSITION, PRAEFIX, SUFFIX, FAKTOR and FORMAT.\n"
        "  talur-admin show\n"
        "      Prints the settings folder and the current user's ADMIN row.\n");
}

int AdminTool::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // value(0) gives an empty string for an empty list, which matches no command and ends at the
    // usage text with exit code 2.
    const QString command = arguments.value(0);
    try {
        if (command == QLatin1String("setup")) {
            SetupOptions options;
            QString error;
            if (!parseOptions(arguments, options, error)) {
                err << "talur-admin: " << error << "\n\n" << usage();
                return 2;
            }
            setup(options, out);
            return 0;
        }
        if (command == QLatin1String("device")) {
            QString settings, file, error;
            // Same pairing as parseOptions, but --settings is optional and the loop stops at the
            // first error.
            for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); i += 2) {
                // value() returns an empty string past the end, so reading before the bounds check
                // below does not fail.
                const QString value = arguments.value(i + 1);
                if (i + 1 >= arguments.size())
                    error = QStringLiteral("missing value for ") + arguments[i];
                else if (arguments[i] == QLatin1String("--settings"))
                    settings = value;
                else if (arguments[i] == QLatin1String("--file"))
                    file = value;
                else
                    error = QStringLiteral("unknown option ") + arguments[i];
            }
            if (error.isEmpty() && file.isEmpty())
                error = QStringLiteral("device needs --file");
            if (!error.isEmpty()) {
                err << "talur-admin: " << error << "\n\n" << usage();
                return 2;
            }
            device(settings, file, out);
            return 0;
        }
        // arguments[2] is only read when there are exactly three arguments; "demo DIR" and "demo
        // DIR --keep" are the only accepted forms, and anything else falls through to the usage
        // text.
        const bool keep = arguments.size() == 3 && arguments[2] == QLatin1String("--keep");
        if (command == QLatin1String("demo") && (arguments.size() == 2 || keep)) {
            demo(QDir(arguments[1]).absolutePath(), keep, out);
            return 0;
        }
        if (command == QLatin1String("show") && arguments.size() == 1) {
            show(out);
            return 0;
        }
    } catch (const RunError& error) {
        // Exit code 1 marks a failure while running, as opposed to 2 for bad usage.
        err << "talur-admin: " << error.description() << " (" << error.number() << ")\n";
        return 1;
    }
    // Help is tested after the commands: it goes to out with 0, while any other unknown input
    // sends usage to err with 2.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        out << usage();
        return 0;
    }
    err << usage();
    return 2;
}

void AdminTool::setup(const SetupOptions& options, QTextStream& out) {
    // The returned folder is what gets printed as the setting and handed to storeUser below.
    const QString settings = FrameSetup::createSettings(options.settings, 3, printTo(out));
    out << "setting  MERIDAN/" << kSection << '/' << kKey << " = " << settings << '\n';

    // Made absolute before it is stored in the row, so the ADMIN row does not depend on the
    // current directory.
    const QString projects = QDir(options.projects).absolutePath();
    FrameSetup::createProject(files::join(projects, options.project), {}, 3, printTo(out));

    // A given user is uppercased, so --user bench writes the row BENCH; the default from
    // sys::userName is used as it is.
    const QString user = options.user.isEmpty() ? sys::userName() : options.user.toUpper();
    const AdminRow row{user, kFrameProgram, projects, options.project,
                       options.person.isEmpty() ? user : options.person};
    FrameSetup::storeUser(settings, row);
    out << "ADMIN    " << row.BENUTZER << ": " << row.PROJEKTSPFAD << " / " << row.PROJEKT << " / "
        << row.BEARBEITER << '\n';
}

void AdminTool::demo(const QString& root, bool keep, QTextStream& out) {
    // Path of the demo database: DIR/kStandaloneProject/kProgramTitle.db.
    const QString existing =
        files::join(files::join(root, kStandaloneProject), kProgramTitle + QStringLiteral(".db"));
    // With --keep, the existing file is left alone when DbCheck::check on it returns false;
    // otherwise the path that DemoProject::create returns is printed.
    if (keep && !DbCheck::check(existing, DbKind::Project)) {
        out << "kept     " << existing << '\n';
        return;
    }
    out << "created  " << DemoProject::create(root) << '\n';
}

void AdminTool::device(const QString& settingsFolder, const QString& file, QTextStream& out) {
    // A description is a few kilobytes; a device or a huge file is refused before it is read.
    constexpr qint64 kMaxBytes = 1 << 20;
    const QFileInfo info(file);
    // A missing path passes this test and then fails at open with FileNotFound; only an existing
    // non-file, such as a folder, fails here.
    if (info.exists() && !info.isFile())
        throw RunError(err::InvalidPropertyValue, QStringLiteral("%1 is not a file").arg(file));
    QFile description(file);
    if (!description.open(QIODevice::ReadOnly))
        throw RunError(err::FileNotFound, QStringLiteral("cannot read ") + file);
    // Reading one byte past the limit tells an exactly 1,048,576-byte file, which is accepted,
    // from a larger one, without reading more than that.
    const QByteArray json = description.read(kMaxBytes + 1);
    if (json.size() > kMaxBytes)
        throw RunError(err::InvalidPropertyValue,
                       QStringLiteral("%1 is larger than a device description can be (1 MB)").arg(file));
    const DeviceConfig config = DeviceConfig::fromJson(json);
    // These checks run before the settings folder is resolved and before anything is stored.
    config.requireKnownColumns();
    // An explicit --settings wins over the stored setting.
    const QString settings = settingsFolder.isEmpty() ? sys::getSetting(kSection, kKey) : settingsFolder;
    if (settings.isEmpty())
        throw RunError(err::PathNotFound, QStringLiteral("no settings folder: give --settings or run setup"));
    const QString presets = FrameSetup::presetsPath(QDir(settings).absolutePath());
    // The IDK that store returns is printed along with the number of quantities.
    const int idk = config.store(presets);
    out << "device   " << config.AKVK << " (IDK " << idk << ", " << config.quantities.size()
        << " quantities) in " << presets << '\n';
}

void AdminTool::show(QTextStream& out) {
    const QString settings = sys::getSetting(kSection, kKey);
    out << "settings folder: " << (settings.isEmpty() ? QStringLiteral("(not set)") : settings) << '\n';
    const QString user = sys::userName();
    out << "user:            " << user << '\n';
    // Without a settings folder there is no archive to open, so only the first two lines are
    // printed.
    if (settings.isEmpty())
        return;
    Connection archive;
    archive.open(FrameSetup::archivePath(settings));
    // Looked up under sys::userName unchanged, so a row that setup wrote under another --user name
    // is not found here.
    const std::optional<AdminRow> row = DbAdmin(archive).read(user);
    if (!row) {
        out << "no ADMIN row for " << user << '\n';
        return;
    }
    out << "PROG:            " << row->PROG << '\n'
        << "PROJEKTSPFAD:    " << row->PROJEKTSPFAD << '\n'
        << "PROJEKT:         " << row->PROJEKT << '\n'
        << "BEARBEITER:      " << row->BEARBEITER << '\n';
}

} // namespace talur
