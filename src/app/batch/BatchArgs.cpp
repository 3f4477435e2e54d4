/*
 * Parses the argument lists of the curves, page, report and fit commands into their structs. Each
 * parser returns either the filled struct or the text of the first error. readOptions first
 * collects "--name value" pairs and flags into a hash. takeRecordArgs then fills the shared --db,
 * --record and --id, and each parser adds its own options and checks. A target that exists but is
 * no file skips the extension check.
 */
#include "app/batch/BatchArgs.h"

#include <QFileInfo>
#include <QHash>

namespace talur::batch {

namespace {

// A target that is there but no file (a device such as /dev/full, a folder) cannot be written whatever its
// name: the output step refuses it with the reason, not the argument check.
bool notAFile(const QString& out) {
    const QFileInfo info(out);
    return info.exists() && !info.isFile();
}


using Values = QHash<QString, QString>;

// Wraps an error text in a result that carries no arguments.
template <class Args>
ArgsResult<Args> failure(const QString& error) {
    return ArgsResult<Args>{std::nullopt, error};
}

// "--name value" pairs and `flags` without a value, each option at most once and one of `known` or
// `flags`. Empty when they are well-formed.
QString readOptions(const QStringList& arguments, const QStringList& known, Values& values,
                    const QStringList& flags = {}) {
    // The checks run in this order for each argument: not an option, repeated, flag, value
    // missing, unknown. So a trailing unknown "--foo" is reported as needing a value. Likewise,
    // "--out --db" takes "--db" as the value of --out.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (!option.startsWith(QLatin1String("--")))
            return QStringLiteral("unexpected argument '%1'").arg(option);
        if (values.contains(option))
            return QStringLiteral("%1 given twice").arg(option);
        if (flags.contains(option)) {
            values.insert(option, QString());
            continue;
        }
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(option);
        if (!known.contains(option))
            return QStringLiteral("unknown option %1").arg(option);
        values.insert(option, arguments[++i]);
    }
    return {};
}

QString takeRecordArgs(const Values& values, RecordArgs& args) {
    args.db = values.value(QStringLiteral("--db"));
    // Presence, not content, decides: an empty --record value still counts as given.
    if (values.contains(QStringLiteral("--record")))
        args.record = values.value(QStringLiteral("--record"));
    if (values.contains(QStringLiteral("--id"))) {
        const QString value = values.value(QStringLiteral("--id"));
        bool ok = false;
        // toInt accepts only a whole number within 32-bit range, so "12a" and "3000000000" both
        // fail.
        const int32_t id = value.toInt(&ok);
        if (!ok)
            return QStringLiteral("--id needs a whole number, not '%1'").arg(value);
        args.id = id;
    }
    if (args.db.isEmpty())
        return QStringLiteral("--db FILE is required");
    // Exactly one of the two must be given; giving both or neither fails.
    if (args.record.has_value() == args.id.has_value())
        return QStringLiteral("give either --record KEN or --id ID");
    return {};
}

// Options shared by the curves, page and fit commands.
const QStringList kRecordOptions{QStringLiteral("--db"), QStringLiteral("--record"), QStringLiteral("--id")};

} // namespace

CurvesArgsResult parseCurvesArgs(const QStringList& arguments) {
    Values values;
    CurvesArgs args;
    QString error = readOptions(arguments, kRecordOptions + QStringList{QStringLiteral("--format"), QStringLiteral("--out")},
                                values);
    if (error.isEmpty())
        error = takeRecordArgs(values, args);
    if (!error.isEmpty())
        return failure<CurvesArgs>(error);
    // Without --format the output is JSON. Only the lower-case words json and csv are accepted.
    const QString format = values.value(QStringLiteral("--format"), QStringLiteral("json"));
    if (format == QLatin1String("json"))
        args.format = OutputFormat::Json;
    else if (format == QLatin1String("csv"))
        args.format = OutputFormat::Csv;
    else
        return failure<CurvesArgs>(QStringLiteral("--format is json or csv, not '%1'").arg(format));
    args.out = values.value(QStringLiteral("--out"));
    return CurvesArgsResult{args, {}};
}

PageArgsResult parsePageArgs(const QStringList& arguments) {
    Values values;
    PageArgs args;
    QString error =
        readOptions(arguments, kRecordOptions + QStringList{QStringLiteral("--out"), QStringLiteral("--page")}, values);
    if (error.isEmpty())
        error = takeRecordArgs(values, args);
    if (!error.isEmpty())
        return failure<PageArgs>(error);
    if (values.contains(QStringLiteral("--page"))) {
        const QString page = values.value(QStringLiteral("--page"));
        // Compared as text, so "01" or " 2" is refused although toInt would read it.
        if (page != QLatin1String("1") && page != QLatin1String("2"))
            return failure<PageArgs>(QStringLiteral("--page is 1 or 2, not '%1'").arg(page));
        args.page = page.toInt();
    }
    args.out = values.value(QStringLiteral("--out"));
    // Unlike curves and fit, page requires --out.
    if (args.out.isEmpty())
        return failure<PageArgs>(QStringLiteral("--out FILE is required"));
    // The suffix is compared in lower case, so "Page.PNG" passes.
    const QString extension = QFileInfo(args.out).suffix().toLower();
    if (!notAFile(args.out) && extension != QLatin1String("pdf") && extension != QLatin1String("png") &&
        extension != QLatin1String("svg"))
        return failure<PageArgs>(QStringLiteral("--out names a .pdf, .png or .svg file, not '%1'").arg(args.out));
    return PageArgsResult{args, {}};
}

ReportArgsResult parseReportArgs(const QStringList& arguments) {
    Values values;
    ReportArgs args;
    // --active and --all are flags that take no value.
    const QString active = QStringLiteral("--active");
    const QString all = QStringLiteral("--all");
    const QString records = QStringLiteral("--records");
    const QString error = readOptions(arguments, {QStringLiteral("--db"), records, QStringLiteral("--out")},
                                      values, {active, all});
    if (!error.isEmpty())
        return failure<ReportArgs>(error);
    args.db = values.value(QStringLiteral("--db"));
    if (args.db.isEmpty())
        return failure<ReportArgs>(QStringLiteral("--db FILE is required"));
    // At most one selection may be given; giving none leaves the default All.
    if (int(values.contains(active)) + int(values.contains(all)) + int(values.contains(records)) > 1)
        return failure<ReportArgs>(QStringLiteral("give only one of --records, --active and --all"));
    if (values.contains(active))
        args.selection = ReportSelection::Active;
    if (values.contains(records)) {
        args.selection = ReportSelection::Listed;
        // Each identifier is trimmed. An empty one, as in "A,,B" or after a trailing comma, fails.
        // Repeats are dropped while the first order is kept, so "A, B,A" gives A, B.
        for (const QString& ken : values.value(records).split(QLatin1Char(','))) {
            if (ken.trimmed().isEmpty())
                return failure<ReportArgs>(
                    QStringLiteral("--records needs identifiers separated by commas, not '%1'")
                        .arg(values.value(records)));
            if (!args.records.contains(ken.trimmed()))
                args.records << ken.trimmed();
        }
    }
    args.out = values.value(QStringLiteral("--out"));
    if (args.out.isEmpty())
        return failure<ReportArgs>(QStringLiteral("--out FILE.pdf is required"));
    // Only a .pdf suffix is accepted, in any letter case.
    if (!notAFile(args.out) && QFileInfo(args.out).suffix().toLower() != QLatin1String("pdf"))
        return failure<ReportArgs>(QStringLiteral("--out names a .pdf file, not '%1'").arg(args.out));
    return ReportArgsResult{args, {}};
}

// Takes only the record options and --out. An empty --out is left for the caller.
FitArgsResult parseFitArgs(const QStringList& arguments) {
    Values values;
    FitArgs args;
    QString error = readOptions(arguments, kRecordOptions + QStringList{QStringLiteral("--out")}, values);
    if (error.isEmpty())
        error = takeRecordArgs(values, args);
    if (!error.isEmpty())
        return failure<FitArgs>(error);
    args.out = values.value(QStringLiteral("--out"));
    return FitArgsResult{args, {}};
}

} // namespace talur::batch
