// talur-admin: settings folder, ADMIN row and demo project for running TALUR without the frame program.
#include "TalurVersion.h"
#include "app/admin/AdminTool.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--version")}) {
        out << "talur-admin " << talur::kVersion << '\n';
        out.flush();
        return out.status() == QTextStream::Ok ? 0 : 1;
    }
    return talur::AdminTool::run(arguments, out, err);
}
