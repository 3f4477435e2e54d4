#pragma once
// `talur-batch report`: the printed output pages of several records of a project, one A4 landscape page
// per record, in one PDF file, in identifier order. A record that cannot be drawn is reported and left
// out; the others are written. The database given is never written.
#include <QStringList>
#include <ostream>

namespace talur::batch {

// The arguments after "report". Nothing goes to `out`; errors, and the texts of boxes that are not errors,
// go to `err`, each line about a record naming it.
int runReportCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace talur::batch
