#pragma once
// Command-line arguments of the batch commands.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace talur::batch {

enum class OutputFormat { Json, Csv };

// --db FILE (--record KEN | --id ID): the record of a project database a command works on.
struct RecordArgs {
    QString db;
    std::optional<QString> record;
    std::optional<int32_t> id;
};

// curves --db FILE (--record KEN | --id ID) [--format json|csv] [--out FILE]
struct CurvesArgs : RecordArgs {
    OutputFormat format = OutputFormat::Json;
    QString out; // empty: standard output
};

// page --db FILE (--record KEN | --id ID) --out FILE.pdf|FILE.png|FILE.svg
struct PageArgs : RecordArgs {
    QString out;  // its extension says the format
    int page = 1; // --page 2: the test evaluation of a record with test data
};

// report --db FILE [--records KEN,KEN,... | --active | --all] --out FILE.pdf
enum class ReportSelection { All, Active, Listed };
struct ReportArgs : RecordArgs {
    ReportSelection selection = ReportSelection::All;
    QStringList records; // --records, in the order given
    QString out;
};

// fit --db FILE (--record KEN | --id ID) [--out FILE.json]
struct FitArgs : RecordArgs {
    QString out; // empty: standard output
};

template <class Args>
struct ArgsResult {
    std::optional<Args> args;
    QString error; // set when args is empty
};
using CurvesArgsResult = ArgsResult<CurvesArgs>;
using PageArgsResult = ArgsResult<PageArgs>;
using ReportArgsResult = ArgsResult<ReportArgs>;
using FitArgsResult = ArgsResult<FitArgs>;

// The arguments after the command name.
CurvesArgsResult parseCurvesArgs(const QStringList& arguments);
PageArgsResult parsePageArgs(const QStringList& arguments);
ReportArgsResult parseReportArgs(const QStringList& arguments);
FitArgsResult parseFitArgs(const QStringList& arguments);

inline const char* const kCurvesUsage =
    "talur-batch curves --db FILE (--record KEN | --id ID) [--format json|csv] [--out FILE]";
inline const char* const kPageUsage =
    "talur-batch page --db FILE (--record KEN | --id ID) [--page 1|2] --out FILE.pdf|FILE.png|FILE.svg";
inline const char* const kReportUsage =
    "talur-batch report --db FILE [--records KEN,KEN,... | --active | --all] --out FILE.pdf";
inline const char* const kFitUsage = "talur-batch fit --db FILE (--record KEN | --id ID) [--out FILE.json]";

} // namespace talur::batch
