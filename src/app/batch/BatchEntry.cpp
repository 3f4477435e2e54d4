// The commands of talur-batch as modules that the program loads only when a command is to run: a run
// with nothing to do then never loads Qt or SQLite, and only fit and evaluate load the solver's
// libraries. Built twice: with TALUR_BATCH_SOLVER for the solver's commands, without for the others.
#include "app/batch/BatchCommandNames.h"
#include "app/batch/BatchCommands.h"
#include "app/batch/OutputFile.h"
#include "platform/draw/FontFolders.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

QtMessageHandler qtHandler = nullptr;

// Standard error carries the commands' one-line errors; Qt's own notes (a missing runtime folder, font
// fallbacks) would only blur them. Critical and fatal messages still get through.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtHandler)
        qtHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// argv as main() got it, with a known command first.
extern "C" __attribute__((visibility("default"))) int talur_batch_run(int argc, char** argv) {
    qtHandler = qInstallMessageHandler(quietMessages);
    // A run ended by a signal leaves no half-written file beside its target.
    talur::batch::OutputFile::removeOnSignals();
    // The application object sees only the program name: it would take "-platform", "-reverse" and the
    // like for its own, even where they are the value of an option such as --record.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // Only the commands that lay out a page need widgets, and with them the platform and its fonts, which
    // cost most of a run that does little; the others start on the core application.
    std::unique_ptr<QCoreApplication> app;
    const talur::batch::CommandName* command = talur::batch::findCommand(argc > 1 ? argv[1] : "");
    if (command && command->drawsPage) {
        // Nothing is ever shown: no display is needed or used.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        talur::useFontFoldersOnly();
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef TALUR_BATCH_SOLVER
    const auto commands = talur::batch::solverCommands();
#else
    const auto commands = talur::batch::plainCommands();
#endif
    return talur::batch::runCommand(commands, arguments, std::cout, std::cerr);
}
