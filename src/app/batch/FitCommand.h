#pragma once
// `talur-batch fit`: fits the stiffness law of one record to its measured compression points on a working
// copy of a project database and writes the parameters, their standard errors, the residual and the point
// counts as JSON. The database given is never written, and neither is the record.
#include <QStringList>
#include <ostream>

namespace talur::batch {

// The arguments after "fit". Output goes to `out` unless --out names a file; one-line errors to `err`.
// A record without measured points (or a project without their table) is exit 3; points the fit refuses
// (too few, one stress, no convergence) are exit 4.
int runFitCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace talur::batch
