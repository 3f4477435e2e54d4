/*
 * Creates the project database for the sample sheets and draws the two sheets on any draw target.
 * projektAnlegen must succeed first: it writes an empty TALUR.db file, runs the project schema,
 * then adds one E1 record and three G0 settings rows (pictures 11, 12 and 13) through the
 * context's connection. Both sheet functions receive that same context. Each sheet starts with
 * blattKopf, which clears the target and draws the frame and header, and the diagram, table and
 * footing code then draws on top of it.
 */
#include "graphics/sheet/Musterblatt.h"

#include "graphics/clsGRAFIK.h"
#include "records/DbSchema.h"
#include "records/RunContext.h"

#include <QDir>
#include <QFile>

namespace talur::sheet {

namespace {

// Settings row of one diagram: orientation, margins and fixed bounds; the scale is derived.
void g0Zeile(Connection& db, int picture, int oy, double rl, double rr, double ro, double ru, double xmin,
             double xmax, double ymin, double ymax) {
    // ID is always 1 and OX always 1, while MX, MY and MYMX are written as 0. Only the picture
    // number, OY, the four margins and the four bounds vary between calls.
    db.execute(
        QStringLiteral("INSERT INTO [G0] ([ID],[IDOBJEKT],[OX],[OY],[RL],[RR],[RO],[RU],[XMIN],[XMAX],"
                       "[YMIN],[YMAX],[MX],[MY],[MYMX]) VALUES (1,%1,1,%2,%3,%4,%5,%6,%7,%8,%9,%10,0,0,0)")
            .arg(picture)
            .arg(oy)
            .arg(rl)
            .arg(rr)
            .arg(ro)
            .arg(ru)
            .arg(xmin)
            .arg(xmax)
            .arg(ymin)
            .arg(ymax));
}

} // namespace

void projektAnlegen(RunContext& context, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("TALUR.db"));
    // Opening for writing truncates any existing TALUR.db, so each call starts from an empty
    // database.
    QFile file(path); // an empty file is an empty database
    // A folder that cannot take the file is reported as PathNotFound, with the folder appended to
    // the standard text.
    if (!file.open(QIODevice::WriteOnly))
        throw RunError(err::PathNotFound, standardDescription(err::PathNotFound) + QStringLiteral(": ") + folder);
    file.close();
    context.cnnX.open(path);
    context.cnnX.execute(DbSchema::sql(DbKind::Project));
    context.cnnX.execute(
        QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (1,'MUSTER','Musterblatt',1)"));
    g0Zeile(context.cnnX, 11, 1, 18, 6, 8, 16, 0, 4, 0, 3);
    // Unlike the other two rows, picture 12 has OY -1, and its x range starts at 0.01 instead of a
    // value at or below 0.
    g0Zeile(context.cnnX, 12, -1, 18, 6, 17, 8, 0.01, 10, 0, 20);
    g0Zeile(context.cnnX, 13, 1, 16, 5, 8, 14, -2, 14, -6, 4);
}

namespace {

// Page frame, title and publisher line.
void blattKopf(DrawTarget& target, RunContext& context, const QString& titel) {
    // The back colour is set before clear() so that the whole target is filled white.
    target.setBackColor(0xFFFFFF);
    target.clear();
    clsGRAFIK blatt(context);
    blatt.setEOBJEKT(&target);
    // The frame is drawn grey. The line colour is reset to black right after, so the title and
    // everything drawn later is not grey.
    blatt.LINIENEINSTELLUNGEN(0, 0, 0xC0C0C0);
    // The frame sits 3 mm inside the page edges: from (3, 3) to (294, 207) on the 297 × 210 mm
    // page.
    target.box(3, 3, kBlattBreite - 3, kBlattHoehe - 3);
    blatt.LINIENEINSTELLUNGEN(0, 0, 0);
    blatt.SCHRIFTEINSTELLUNGEN(QString(), 12, -1, 0, 0, 0);
    blatt.TEXT(10, 8, titel, 0, 0, 0, 0);
    blatt.SCHRIFTEINSTELLUNGEN(QString(), 8, 0, 0, -1, 0x606060);
    // The publisher line is anchored 10 mm from the right edge (x = 287), with a different
    // alignment argument from the title.
    blatt.TEXT(kBlattBreite - 10, 9, QStringLiteral("Orvalis {c,183} Quenvarra"), 0, 0, 2, 0);
}

} // namespace

// The header goes first because it clears the target. Reversing the order would erase the diagrams
// and tables.
void zeichneMusterblatt(DrawTarget& target, RunContext& context, QScrollBar& balken) {
    blattKopf(target, context, QStringLiteral("TALUR {c,150} Musterblatt der Grafikbibliothek"));
    zeichneMohrDiagramm(target, context);
    zeichneDrucksetzung(target, context);
    zeichneTabellen(target, balken);
}

void zeichneGruendungsblatt(DrawTarget& target, RunContext& context) {
    blattKopf(target, context, QStringLiteral("TALUR {c,150} Musterblatt 2: Streifenfundament am Hang"));
    zeichneGruendung(target, context);
}

} // namespace talur::sheet
