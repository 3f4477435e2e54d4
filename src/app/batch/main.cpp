// talur-batch: headless commands over a project database; no display needed.
#include "TalurVersion.h"
#include "app/batch/BatchCommands.h"
#include "app/batch/OutputFile.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <iostream>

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

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "talur-batch " << talur::kVersion << '\n';
        return std::cout.flush() ? 0 : 2;
    }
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
    if (talur::batch::commandDrawsPage(argc > 1 ? argv[1] : nullptr)) {
        // Nothing is ever shown: no display is needed or used.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return talur::batch::runBatch(arguments, std::cout, std::cerr);
}
