// Extras/Parameter anpassen: the fitted values reach the input form's fields on "Übernehmen" and nowhere
// on "Abbrechen"; a record without points is a message and nothing else.
#include "ShellFixture.h"

#include "curves/fit/FitTestData.h"
#include "input/mdiEINGABE.h"
#include "platform/core/NumberFormat.h"
#include "shell/MainAnpassung.h"
#include "shell/MainMenu.h"
#include "shell/ParameterAnpassung.h"
#include "shell/frmANPASSUNG.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace talur::test {
namespace {

class AnpassungTest : public ShellTest {
protected:
    // Record 1 "K1", active, with a1 5, c'1 0.8, c1 0.6, a2 50, c'2 0.5, c2 0.4, σ_b 0.1, σ_A 0.01 and,
    // with `punkte`, points generated from the known law.
    void datensatz(bool punkte) {
        ASSERT_EQ(start(), StartResult::Running);
        Connection& cnn = m_main->cnnX();
        cnn.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (1,'K1','Versuch',true)"));
        cnn.execute(QStringLiteral(
            "INSERT INTO [E2] ([ID],[A1],[C1S],[C1],[A2],[C2S],[C2],[SIBK],[SI0],[E0],[SIA],[SIMAX],[N],[A],[B],"
            "[C],[AR],[CR],[SIBS],[EBS],[SI1],[SI2]) VALUES (1,5,0.8,0.6,50,0.5,0.4,0.1,0.1,0.8,0.01,1,99,30,-10,"
            "-2,20,-1,0.1,0.7,0.1,0.4)"));
        cnn.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (1,1,0.4)"));
        if (!punkte)
            return;
        cnn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [V1] ([ID] INTEGER NOT NULL, [NR] SMALLINT, "
                                   "[SIG] REAL, [EPS] REAL, [AST] SMALLINT)"));
        const auto points = test::generatedPoints(test::knownParameters(), 20, 16);
        for (std::size_t nr = 0; nr < points.size(); ++nr)
            cnn.execute(QStringLiteral("INSERT INTO [V1] VALUES (1,%1,%2,%3,%4)")
                            .arg(nr)
                            .arg(double(points[nr].sig), 0, 'g', 9)
                            .arg(double(points[nr].eps), 0, 'g', 9)
                            .arg(points[nr].ast));
    }
    MainAnpassung& anpassung() { return *m_main->findChild<MainAnpassung*>(QStringLiteral("MainAnpassung")); }
    void anpassen() { m_main->menus().action(QStringLiteral("mnuANPASSEN"))->trigger(); }
    mdiEINGABE* formular() { return m_main->findChild<mdiEINGABE*>(); }
};

TEST_F(AnpassungTest, UebernehmenPutsTheFittedValuesIntoTheInputForm) {
    datensatz(true);
    std::optional<Anpassung> gezeigt;
    anpassung().setDialog([&](const Anpassung& a) {
        gezeigt = a;
        return true;
    });
    anpassen();
    ASSERT_TRUE(gezeigt.has_value());
    ASSERT_TRUE(gezeigt->ok()) << gezeigt->fehler.toStdString();
    EXPECT_EQ(gezeigt->KEN, QStringLiteral("K1"));
    EXPECT_EQ(gezeigt->alt.A1, 5.0f);
    mdiEINGABE* form = formular();
    ASSERT_NE(form, nullptr);
    const CompressionInput truth = test::knownParameters();
    const struct {
        const char* feld;
        float wert;
    } erwartet[] = {{"A1", truth.A1}, {"C1S", truth.C1S}, {"C1", truth.C1},
                    {"A2", truth.A2}, {"C2S", truth.C2S}, {"C2", truth.C2}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.feld);
        ASSERT_NE(form->feld(QStringLiteral("txt") + QLatin1String(e.feld)), nullptr);
        const auto wert = parseNumber(form->feld(QStringLiteral("txt") + QLatin1String(e.feld))->text());
        ASSERT_TRUE(wert.has_value());
        EXPECT_NEAR(*wert, e.wert, 1e-4 * e.wert);
    }
    // σ_b stays the record's.
    EXPECT_EQ(parseNumber(form->feld(QStringLiteral("txtSIBK"))->text()), 0.1);
}

TEST_F(AnpassungTest, AbbrechenChangesNothing) {
    datensatz(true);
    bool gezeigt = false;
    anpassung().setDialog([&](const Anpassung&) {
        gezeigt = true;
        return false;
    });
    anpassen();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(formular(), nullptr);
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(AnpassungTest, ARecordWithoutPointsIsAMessage) {
    datensatz(false);
    bool gezeigt = false;
    anpassung().setDialog([&](const Anpassung&) {
        gezeigt = true;
        return true;
    });
    anpassen();
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(formular(), nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Datensatz hat keine Versuchspunkte."));
}

// The dialog shows old, new and the standard error per field, and its buttons accept and reject.
TEST_F(AnpassungTest, TheDialogShowsOldAndNewValues) {
    datensatz(true);
    const Anpassung a = parameterAnpassen(m_main->context(), 1, false);
    ASSERT_TRUE(a.ok());
    for (const char* knopf : {"cmdUEBERNEHMEN", "cmdABBRECHEN"}) {
        frmANPASSUNG dialog(a, false);
        const QTableWidget* t = dialog.tabelle();
        ASSERT_EQ(t->rowCount(), 6);
        EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("A1"));
        EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("5"));
        EXPECT_NEAR(*parseNumber(t->item(0, 2)->text()), test::knownParameters().A1, 1e-3);
        EXPECT_EQ(t->item(5, 0)->text(), QStringLiteral("C2"));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(knopf)), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), knopf == std::string("cmdUEBERNEHMEN") ? QDialog::Accepted : QDialog::Rejected);
    }
}

} // namespace
} // namespace talur::test
