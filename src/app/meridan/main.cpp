// MERIDAN: the family's frame program. Sets up the folders on the first start, keeps the user's current
// project and starts TALUR on it.
#include "meridan/Meridan.h"
#include "meridan/MeridanWindow.h"
#include "platform/core/SystemInfo.h"
#include "platform/widgets/QtDialogService.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    talur::installQtDialogs();
    const int sprache = talur::sys::languageCode(talur::sys::systemLocale().language);
    // Buttons of the standard boxes in the program's language.
    QTranslator qtTexts;
    if (sprache == 3 &&
        qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    talur::Meridan meridan(QCoreApplication::applicationDirPath(), QDir::homePath(), sprache,
                           talur::sys::userName());
    meridan.load();
    talur::MeridanWindow window(meridan);
    window.showStart();
    window.show();
    return app.exec();
}
