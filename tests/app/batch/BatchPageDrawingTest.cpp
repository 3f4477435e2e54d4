// What talur-batch draws (page as PDF, PNG or SVG, and each sheet of a report) is what the program's own
// output page prints: the sheet is recorded along the batch's path and along the window's path (menu
// "Berechnen", then printing the page) and the two recordings must be equal, primitive for primitive.
#include "app/admin/DemoProject.h"
#include "app/batch/BatchProject.h"
#include "page/AusgabeSeite.h"
#include "page/Auswertung.h"
#include "page/SeitenDatei.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Database.h"
#include "platform/core/FileOps.h"
#include "platform/draw/RecordingTarget.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace talur::batch {
namespace {

const QDateTime kJetzt(QDate(2026, 3, 14), QTime(9, 26));

QString describe(const Primitive& p) {
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    return QStringLiteral("%1 (%2,%3)-(%4,%5) r%6 %7..%8 colour %9 draw %10/%11/%12 fill %13/%14 "
                          "font %15 %16 %17%18%19%20 w%21 text '%22' shown '%23' angle %24")
        .arg(int(p.kind))
        .arg(n(p.x1), n(p.y1), n(p.x2), n(p.y2), n(p.radius), n(p.from), n(p.to))
        .arg(p.color)
        .arg(p.drawStyle)
        .arg(p.drawWidth)
        .arg(p.drawMode)
        .arg(p.fillStyle)
        .arg(p.fillColor)
        .arg(p.font.name, n(p.font.size))
        .arg(p.font.bold)
        .arg(p.font.italic)
        .arg(p.font.underline)
        .arg(p.font.strikethrough)
        .arg(p.font.weight)
        .arg(p.text, p.shown, n(p.angle));
}

QStringList recording(const RecordingTarget& sheet) {
    QStringList lines;
    for (const Primitive& p : sheet.primitives())
        lines << describe(p);
    return lines;
}

// A4 landscape in millimetres, standing for the printer.
std::unique_ptr<RecordingTarget> sheet() {
    auto target = std::make_unique<RecordingTarget>(297.0, 210.0);
    target->setKind(TargetKind::Printer);
    return target;
}

Druckauftrag job(RecordingTarget& target) {
    Druckauftrag auftrag;
    auftrag.ziel = &target;
    auftrag.einrichten = [&target] { target.setScaleMillimetres(); };
    return auftrag;
}

// One side of the comparison: its own working copy of the project, as a batch run opens it.
struct Side {
    BatchProject project;
    int32_t id = 0;
    std::unique_ptr<RecordingTarget> target = sheet();

    Side(const QString& db, const QString& record) {
        RecordArgs args;
        args.db = db;
        args.record = record;
        std::ostringstream err;
        EXPECT_EQ(project.open(args, pageTables(), err), kSuccess) << err.str();
        EXPECT_EQ(project.findRecord(args, id, err), kSuccess) << err.str();
    }
};

// The batch's path: the page every file of it is drawn from, then its sheet.
QStringList batchSheet(const QString& db, const QString& record) {
    Side side(db, record);
    const std::unique_ptr<mdiSEITE1> page = dateiSeite(side.project.context(), side.id);
    page->seite().setJetzt([] { return kJetzt; });
    EXPECT_TRUE(page->seite().druckblatt(job(*side.target)));
    return recording(*side.target);
}

// The window's path: the record made the only current one, "Auswerten" opened and its command chosen,
// then the shown page printed. The working copy it leaves is copied to `evaluated` when one is named.
QStringList windowSheet(const QString& db, const QString& record, const QString& evaluated = {}) {
    Side side(db, record);
    Connection& cnn = side.project.context().cnnX;
    cnn.execute(QStringLiteral("UPDATE [E1] SET [AKT]=([ID]=%1)").arg(side.id));
    std::unique_ptr<mdiSEITE1> page;
    AuswertungsUmgebung umgebung;
    umgebung.seiteErzeugen = [&] {
        page = std::make_unique<mdiSEITE1>(side.project.context());
        return page.get();
    };
    Auswertung auswertung(side.project.context(), umgebung);
    // A record not evaluated yet offers only "Neuberechnen", an evaluated one "Berechnen" as well.
    const AuswertenMenue menue = auswertung.menueOeffnen();
    EXPECT_TRUE(menue.neuberechnen);
    EXPECT_TRUE((menue.berechnen ? auswertung.berechnen() : auswertung.neuberechnen()).seiteGezeigt);
    if (!page)
        return {};
    page->seite().setJetzt([] { return kJetzt; });
    EXPECT_TRUE(page->DRUCKEN(job(*side.target)));
    if (!evaluated.isEmpty())
        files::copyDatabase(cnn.path(), evaluated, files::TargetMode::NewFile);
    return recording(*side.target);
}

void expectSameSheet(const QStringList& batch, const QStringList& window) {
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(window.join('\n').contains(QLatin1String("Kompressionskurven")));
    for (qsizetype i = 0; i < std::min(batch.size(), window.size()); ++i)
        ASSERT_EQ(batch[i].toStdString(), window[i].toStdString()) << "primitive " << i;
    EXPECT_EQ(batch.size(), window.size());
}

class BatchPageDrawing : public ::testing::TestWithParam<const char*> {
protected:
    test::TempFolder m_folder;
    QString m_db = DemoProject::create(m_folder.path());
};

// A record never evaluated: both draw it with the default settings they store first.
TEST_P(BatchPageDrawing, FirstDrawingIsTheWindowsPrintedSheet) {
    const QString record = QString::fromLatin1(GetParam());
    expectSameSheet(batchSheet(m_db, record), windowSheet(m_db, record));
}

// A record evaluated before, with a stored setting changed since: both draw it with what is stored.
TEST_P(BatchPageDrawing, StoredSettingsAreDrawnAsTheWindowDrawsThem) {
    const QString record = QString::fromLatin1(GetParam());
    const QString evaluated = m_folder.file(QStringLiteral("evaluated.db"));
    windowSheet(m_db, record, evaluated);
    {
        Connection cnn;
        cnn.open(evaluated);
        cnn.execute(QStringLiteral("UPDATE [G0] SET [RL]=[RL]+8 WHERE [IDOBJEKT]=11"));
    }
    expectSameSheet(batchSheet(evaluated, record), windowSheet(evaluated, record));
}

INSTANTIATE_TEST_SUITE_P(DemoRecords, BatchPageDrawing, ::testing::Values("TON-W1", "TON-S1", "SAND-D1"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
} // namespace talur::batch
