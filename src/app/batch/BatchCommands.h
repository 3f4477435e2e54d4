#pragma once
// The command table of talur-batch: the first argument names the command, the rest are its own.
#include <QStringList>
#include <ostream>

namespace talur::batch {

// arguments without the program name.
int runBatch(const QStringList& arguments, std::ostream& out, std::ostream& err);

// Whether the command lays out a page with widgets (and so needs the widget application and its fonts);
// the others run on the core application alone.
bool commandDrawsPage(const char* command);

} // namespace talur::batch
