#pragma once
// `talur-batch evaluate`: the oedometer evaluation of one record's measured points (constrained moduli,
// void ratios, compression and swelling indices, preconsolidation stress by three constructions next to the
// record's preloading stresses) on a working copy of a project database, as JSON.
#include <QStringList>
#include <ostream>

namespace talur::batch {

inline const char* const kEvaluateUsage =
    "talur-batch evaluate --db FILE (--record KEN | --id ID) [--virgin-points N] [--out FILE.json]";

// The arguments after "evaluate". A record without measured points (or a project without their table) is
// exit 3; a method the points do not allow is null with its reason, not an error.
int runEvaluateCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace talur::batch
