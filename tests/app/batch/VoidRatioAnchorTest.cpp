// A record whose σ_0 lies off the grid where the stiffness law cannot be evaluated: one message, the
// strains, and no void ratio or failure curve claimed anywhere, in the program nor in the batch output.
#include "app/batch/BatchRun.h"
#include "curves/io/ProjectFixture.h"
#include "curves/io/RecordCurves.h"
#include "platform/core/ScriptedDialogService.h"
#include "records/RunContext.h"
#include "app/batch/BatchProject.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace talur {
namespace {

// The exact text of the one message. The dialog shows it with decimal commas, and the batch JSON
// expects the same text with points (see the last JSON check below).
const QString kNoAnchor =
    QStringLiteral("Sigma 0 (0) liegt nicht im Bereich der Kurven (0,01 bis 1).\n"
                   "Das Stoffgesetz ist bei Sigma 0 nicht auswertbar; die Porenzahlen und "
                   "die Mohrschen Bruchkurven werden nicht berechnet.");

// Record 1 "K1" with σ_0 = 0 and c'1 = 1 (logarithmic law below σ_b).
struct Unanchored {
    // A member, so the project file exists before the constructor body edits it.
    test::ProjectFixture project;
    Unanchored() {
        Connection db;
        db.open(project.path());
        // σ_0 = 0 with c'1 = 1 is one of the cases where the law cannot be evaluated at σ_0, while
        // the grid itself is still computed.
        db.execute(QStringLiteral("UPDATE [E2] SET [SI0]=0, [C1S]=1 WHERE [ID]=1"));
        // The connection is closed before each test opens the project, so every test reads the
        // changed record.
        db.close();
    }
};

TEST(VoidRatioAnchor, TheProgramSaysItOnceAndComputesNoVoidRatio) {
    Unanchored p;
    RunContext context;
    context.cnnX.open(p.project.path());
    // Dialogs raised while this object lives are read back from its transcript below. Both the
    // count and the exact title and text are checked.
    ScopedScriptedDialogs dialogs;
    RecordCurves curves;
    // A missing anchor does not fail the load: the record still counts as loaded.
    ASSERT_EQ(runRecordCurves(context, 1, curves), LoadStatus::Loaded);
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].title, QStringLiteral("Sigma 0"));
    EXPECT_EQ(dialogs.transcript()[0].text, kNoAnchor);
    EXPECT_TRUE(curves.failures.empty()) << "no error box after the message";
    ASSERT_TRUE(curves.compression);
    EXPECT_FALSE(curves.compression->hasVoidRatio());
    // The strains are computed for every grid point. The batch test below expects the same 100
    // stresses and strains.
    EXPECT_EQ(curves.compression->EPSK.size(), 100u);
    ASSERT_EQ(curves.branches.size(), 3u);
    for (const RecordBranch& b : curves.branches) {
        EXPECT_TRUE(b.computed);
        EXPECT_FALSE(b.strain.empty());
        EXPECT_TRUE(b.voidRatio.empty());
    }
    // The failure curves are left unset rather than computed from absent void ratios.
    EXPECT_FALSE(curves.mohr) << "the failure curves need the void ratios";
}

TEST(VoidRatioAnchor, TheBatchWritesNullForEveryVoidRatio) {
    Unanchored p;
    const batch::BatchRun json =
        batch::batch({QStringLiteral("curves"), QStringLiteral("--db"), p.project.path(),
                      QStringLiteral("--record"), QStringLiteral("K1")});
    // The exit status is success even though a message was issued.
    EXPECT_EQ(json.status, batch::kSuccess) << json.err;
    const QJsonObject o = json.json();
    EXPECT_EQ(o["SIG"].toArray().size(), 100);
    EXPECT_EQ(o["EPSK"].toArray().size(), 100);
    // Both the void ratio at σ_A and the void ratio curve are written as null, never as zeros.
    EXPECT_TRUE(o["EPORA"].isNull());
    EXPECT_TRUE(o["EPOR"].isNull());
    EXPECT_EQ(o["void_ratio_anchor"].toString(), QStringLiteral("none"));
    const QJsonArray branches = o["branches"].toArray();
    ASSERT_EQ(branches.size(), 3);
    for (const auto& b : branches) {
        EXPECT_FALSE(b.toObject()["strain"].toArray().isEmpty());
        EXPECT_TRUE(b.toObject()["void_ratio"].isNull());
    }
    // The failure curves are null too. The errors array stays empty because the message is not an
    // error; it goes to messages.
    EXPECT_TRUE(o["PHIE"].isNull());
    EXPECT_TRUE(o["coulomb"].isNull());
    EXPECT_TRUE(o["errors"].toArray().isEmpty());
    ASSERT_EQ(o["messages"].toArray().size(), 1);
    EXPECT_EQ(o["messages"].toArray()[0].toString(), QString(kNoAnchor).replace(u',', u'.'));

    // CSV: the void ratio column stays empty, the message goes to standard error.
    const batch::BatchRun csv = batch::batch(
        {QStringLiteral("curves"), QStringLiteral("--db"), p.project.path(), QStringLiteral("--record"),
         QStringLiteral("K1"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(csv.status, batch::kSuccess) << csv.err;
    // The first line is the header and the second line is the first data row, so at least two
    // lines must exist.
    const QStringList lines = QString::fromStdString(csv.out).split(u'\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("SIG,EPSN,EPSK,EPSW,EPOR,PHIE,TAUE,PHIR,TAUR"));
    const QStringList first = lines[1].split(u',');
    // Nine columns, matching the header: index 2 is EPSK and index 4 is EPOR.
    ASSERT_EQ(first.size(), 9);
    EXPECT_FALSE(first[2].isEmpty());
    EXPECT_TRUE(first[4].isEmpty()) << lines[1].toStdString();
    // The CSV has no messages field, so the message is looked for on standard error.
    EXPECT_NE(csv.err.find("Sigma 0 (0)"), std::string::npos) << csv.err;
}

} // namespace
} // namespace talur
