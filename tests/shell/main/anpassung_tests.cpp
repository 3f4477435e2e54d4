// Extras/Parameter anpassen: the fitted values (stiffness law, and friction laws for a record with shear
// tests) reach the input form's fields on "Übernehmen" and nowhere on "Abbrechen"; a record without
// anything to fit is a message and nothing else.
#include "ShellFixture.h"

#include "curves/fit/FitTestData.h"
#include "curves/fit/ShearTestData.h"
#include "records/Scherversuche.h"
#include "input/mdiEINGABE.h"
#include "platform/core/NumberFormat.h"
#include "shell/AnpassungVorschau.h"
#include "shell/MainAnpassung.h"
#include "shell/MainMenu.h"
#include "shell/ParameterAnpassung.h"
#include "shell/frmANPASSUNG.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>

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
    // Shear tests from the known friction laws on the record's curve (a peak and a residual one per stress).
    void scherversuche(const std::vector<double>& spannungen) {
        Connection& cnn = m_main->cnnX();
        scherpunkteTabelleAnlegen(cnn);
        CompressionInput kurve = test::typicalCompression();
        kurve.N = 99;
        const auto punkte =
            test::shearPoints(test::knownFrictionLaws(), test::compressionCurves(kurve), spannungen);
        for (std::size_t nr = 0; nr < punkte.size(); ++nr)
            cnn.execute(QStringLiteral("INSERT INTO [V2] VALUES (1,%1,%2,%3,%4)")
                            .arg(nr)
                            .arg(double(punkte[nr].sig), 0, 'g', 9)
                            .arg(double(punkte[nr].tau), 0, 'g', 9)
                            .arg(int(punkte[nr].kind)));
    }
    double feldwert(const char* spalte) {
        const QLineEdit* feld = formular()->feld(QStringLiteral("txt") + QLatin1String(spalte));
        return feld ? parseNumber(feld->text()).value_or(NAN) : NAN;
    }
    // Runs the command with a dialog that answers "Übernehmen"; what it was shown.
    std::optional<Anpassung> anpassenUndUebernehmen() {
        std::optional<Anpassung> gezeigt;
        anpassung().setDialog([&](const Anpassung& a) {
            gezeigt = a;
            return true;
        });
        anpassen();
        return gezeigt;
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
        // The fields as the input form labels them (a, c', c in the rows of E_s,1 and E_s,2), in its order.
        const QStringList felder{QStringLiteral("a₁ [MN/m²]"), QStringLiteral("c′₁ [-]"), QStringLiteral("c₁ [-]"),
                                 QStringLiteral("a₂ [MN/m²]"), QStringLiteral("c′₂ [-]"), QStringLiteral("c₂ [-]")};
        const QStringList alt{"5", "0,8", "0,6", "50", "0,5", "0,4"};
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(t->item(r, 0)->text(), felder[r]);
            EXPECT_EQ(t->item(r, 1)->text(), alt[r]) << r;
        }
        EXPECT_NEAR(*parseNumber(t->item(0, 2)->text()), test::knownParameters().A1, 1e-3);
        EXPECT_NEAR(*parseNumber(t->item(4, 2)->text()), test::knownParameters().C2S, 1e-3);
        // Whole on a 1366 x 768 laptop at 150 % (911 x 512 less a panel).
        EXPECT_LE(dialog.minimumSizeHint().width(), 880);
        EXPECT_LE(dialog.minimumSizeHint().height(), 470);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(knopf)), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), knopf == std::string("cmdUEBERNEHMEN") ? QDialog::Accepted : QDialog::Rejected);
    }
}

// The strain of polyline `l` at stress x, linear between its samples; NaN outside it.
double aufLinie(const QPolygonF& l, double x) {
    for (int i = 1; i < l.size(); ++i) {
        const QPointF a = l[i - 1], b = l[i];
        if (x >= std::min(a.x(), b.x()) - 1e-7 && x <= std::max(a.x(), b.x()) + 1e-7)
            return b.x() == a.x() ? a.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return std::nan("");
}

// With shear tests as well, "Übernehmen" puts both fits into the form: the friction laws into a, b, c, a_r,
// c_r, while σ_b and e_b stay the record's.
TEST_F(AnpassungTest, UebernehmenPutsTheFittedFrictionLawsIntoTheInputForm) {
    datensatz(true);
    scherversuche(test::geometric(0.02, 0.9, 10));
    const std::optional<Anpassung> gezeigt = anpassenUndUebernehmen();
    ASSERT_TRUE(gezeigt && gezeigt->ok()) << (gezeigt ? gezeigt->fehler.toStdString() : "");
    ASSERT_TRUE(gezeigt->scher.has_value());
    ASSERT_NE(formular(), nullptr);
    const MohrInput wahr = test::knownFrictionLaws();
    const struct {
        const char* feld;
        float wert;
    } erwartet[] = {{"A", wahr.A}, {"B", wahr.B}, {"C", wahr.C}, {"AR", wahr.AR}, {"CR", wahr.CR},
                    {"A1", test::knownParameters().A1}, {"SIBS", 0.1f}, {"EBS", 0.7f}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.feld);
        EXPECT_NEAR(feldwert(e.feld), e.wert, 1e-3 * std::abs(e.wert));
    }
}

// Which fields change: a record with shear tests only keeps its stiffness law, a held b stays the record's.
struct Fall {
    bool messpunkte;
    std::vector<double> spannungen;
    double A1, B;
    bool bGehalten;
};

class NurAngepassteWerte : public AnpassungTest {
protected:
    void pruefen(const Fall& f) {
        datensatz(f.messpunkte);
        scherversuche(f.spannungen);
        const std::optional<Anpassung> gezeigt = anpassenUndUebernehmen();
        ASSERT_TRUE(gezeigt && gezeigt->ok());
        EXPECT_EQ(gezeigt->fit.ok(), f.messpunkte);
        EXPECT_EQ(gezeigt->scher->fit.peak.bHeld, f.bGehalten);
        EXPECT_EQ(scherGuete(*gezeigt, false).contains(QStringLiteral("b beibehalten")), f.bGehalten);
        EXPECT_EQ(scherZeilen(*gezeigt)[1].neu == QStringLiteral("-"), f.bGehalten);
        ASSERT_NE(formular(), nullptr);
        EXPECT_NEAR(feldwert("A1"), f.A1, 1e-3 * f.A1);
        EXPECT_NEAR(feldwert("B"), f.B, 1e-3);
        EXPECT_NEAR(feldwert("CR"), test::knownFrictionLaws().CR, 1e-3);
    }
};

TEST_F(NurAngepassteWerte, ShearTestsOnlyLeaveTheStiffnessLaw) {
    pruefen({false, test::geometric(0.02, 0.9, 10), 5.0, test::knownFrictionLaws().B, false});
}

TEST_F(NurAngepassteWerte, TwoNormalStressesHoldB) {
    pruefen({true, {0.1, 0.1, 0.1, 0.5, 0.5, 0.5}, test::knownParameters().A1, -10.0, true});
}

// Nothing to fit on either side: one message with every reason, no dialog.
TEST_F(AnpassungTest, NothingToFitIsOneMessageWithTheReasons) {
    datensatz(false);
    scherversuche({0.2});
    bool gezeigt = false;
    anpassung().setDialog([&](const Anpassung&) { return gezeigt = true; });
    anpassen();
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(formular(), nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Datensatz hat keine Versuchspunkte.\n"
                                            "Für die Spitzenscherfestigkeit sind mindestens 3 Scherversuche nötig "
                                            "(vorhanden: 1).\n"
                                            "Für die Restscherfestigkeit sind mindestens 3 Scherversuche nötig "
                                            "(vorhanden: 1)."));
}

// The shear tab: old, new and standard errors of a … c_r, a preview whose failure curves pass through the
// noise-free points, and a dialog that still fits the laptop screen; it opens on this tab when the
// stiffness law cannot be fitted.
class ScherReiter : public AnpassungTest {
protected:
    void pruefen(bool messpunkte) {
        datensatz(messpunkte);
        scherversuche(test::geometric(0.02, 0.9, 10));
        const Anpassung a = parameterAnpassen(m_main->context(), 1, false);
        ASSERT_TRUE(a.ok());
        frmANPASSUNG dialog(a, false);
        ASSERT_EQ(dialog.reiter()->count(), 2);
        EXPECT_EQ(dialog.reiter()->tabText(1), QStringLiteral("Scherfestigkeit"));
        EXPECT_EQ(dialog.reiter()->currentIndex(), messpunkte ? 0 : 1);
        const QTableWidget* t = dialog.scherTabelle();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->rowCount(), 5);
        const QStringList felder{"φ: a [°]", "φ: b [°]", "φ: c [°]", "φᵣ: aᵣ [°]", "φᵣ: cᵣ [°]"};
        const QStringList alt{"30", "-10", "-2", "20", "-1"};
        const MohrInput wahr = test::knownFrictionLaws();
        const float neu[] = {wahr.A, wahr.B, wahr.C, wahr.AR, wahr.CR};
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(t->item(r, 0)->text(), felder[r]);
            EXPECT_EQ(t->item(r, 1)->text(), alt[r]);
            EXPECT_NEAR(parseNumber(t->item(r, 2)->text()).value_or(NAN), neu[r], 1e-3);
            EXPECT_FALSE(t->item(r, 3)->text().isEmpty());
        }
        const VorschauDaten& d = dialog.scherVorschau()->daten();
        EXPECT_TRUE(d.nachOben);
        EXPECT_EQ(d.erstbelastung.size(), 10);
        ASSERT_EQ(d.aeste.size(), 1);
        for (const QPointF& q : d.erstbelastung)
            EXPECT_NEAR(aufLinie(d.erstKurve, q.x()), q.y(), 0.005 * d.bereich.height());
        for (const QPointF& q : d.entlastung)
            EXPECT_NEAR(aufLinie(d.aeste[0], q.x()), q.y(), 0.005 * d.bereich.height());
        EXPECT_LE(dialog.minimumSizeHint().width(), 880);
        EXPECT_LE(dialog.minimumSizeHint().height(), 470);
        dialog.show();
        dialog.reiter()->setCurrentIndex(1);
        EXPECT_GE(dialog.scherVorschau()->height(), 140);
        EXPECT_FALSE(dialog.grab().isNull());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdUEBERNEHMEN")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
};

TEST_F(ScherReiter, WithMeasuredPoints) { pruefen(true); }
TEST_F(ScherReiter, WithShearTestsOnlyItOpensOnTheShearTab) { pruefen(false); }

// Without void ratios the preview draws the points and the residual law, no peak law; and the drawn laws
// are the parameters', not the points'.
TEST(AnpassungVorschauTest, TheShearPreviewFollowsTheParameters) {
    const CompressionResult kurven = test::compressionCurves();
    const auto punkte = test::shearPoints(test::knownFrictionLaws(), kurven, test::geometric(0.02, 0.9, 6));
    const VorschauDaten ohne = scherVorschauDaten(test::knownFrictionLaws(), nullptr, nullptr, punkte);
    EXPECT_EQ(ohne.erstbelastung.size(), 6);
    EXPECT_TRUE(ohne.erstKurve.isEmpty());
    ASSERT_EQ(ohne.aeste.size(), 1);
    EXPECT_TRUE(ohne.vorher.isEmpty());
    // Fitted a 5° above the points' law, the stored one as the points have it: the stored curves pass
    // through the points, the fitted one above them.
    MohrInput anders = test::knownFrictionLaws();
    anders.A += 5.0f;
    const MohrInput gespeichert = test::knownFrictionLaws();
    const VorschauDaten mit = scherVorschauDaten(anders, &gespeichert, &kurven, punkte);
    ASSERT_GE(mit.erstKurve.size(), 2);
    ASSERT_EQ(mit.vorher.size(), 2);
    const QPointF& q = mit.erstbelastung.last();
    EXPECT_GT(aufLinie(mit.erstKurve, q.x()) - q.y(), 0.02);
    EXPECT_NEAR(aufLinie(mit.vorher[0], q.x()), q.y(), 1e-3);
    EXPECT_NEAR(aufLinie(mit.vorher[1], mit.entlastung.last().x()), mit.entlastung.last().y(), 1e-3);
    EXPECT_TRUE(mit.bereich.contains(mit.erstKurve.last()));
}

// Noise-free points lie on the drawn curves: first-loading points on the first-loading line, each
// unloading/reloading point on the branch of its turning stress.
TEST(AnpassungVorschauTest, TheCurvesPassThroughNoiseFreePoints) {
    const CompressionInput p = test::knownParameters();
    const auto punkte = test::generatedPoints(p, 20, 16);
    const VorschauDaten d = vorschauDaten(p, punkte);
    ASSERT_FALSE(d.leer());
    EXPECT_EQ(d.erstbelastung.size(), 20);
    EXPECT_EQ(d.entlastung.size(), 16);
    ASSERT_GE(d.erstKurve.size(), 2);
    ASSERT_EQ(d.aeste.size(), 2); // turning at 0.4 and at 1.0
    EXPECT_NEAR(d.aeste[0].last().x(), 0.4, 1e-6);
    EXPECT_NEAR(d.aeste[1].last().x(), 1.0, 1e-6);
    const double spanne = d.bereich.height();
    ASSERT_GT(spanne, 0.0);
    double erreicht = -1.0;
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        SCOPED_TRACE(i);
        const MeasuredPoint& pt = punkte[i];
        EXPECT_TRUE(d.bereich.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QPointF(pt.sig, pt.eps)));
        const QPolygonF& linie = pt.ast == 0 ? d.erstKurve : d.aeste[erreicht > 0.5 ? 1 : 0];
        EXPECT_NEAR(aufLinie(linie, pt.sig), pt.eps, 0.005 * spanne);
        erreicht = std::max(erreicht, double(pt.sig));
    }
    // Other values draw other curves: the preview follows the parameters, not the points.
    CompressionInput anders = p;
    anders.A1 *= 2.0f;
    const VorschauDaten d2 = vorschauDaten(anders, punkte);
    EXPECT_GT(std::abs(aufLinie(d2.erstKurve, 0.4) - aufLinie(d.erstKurve, 0.4)), 0.05 * spanne);
}

TEST(AnpassungVorschauTest, FewOrNoPointsGiveNoCurves) {
    const CompressionInput p = test::knownParameters();
    const struct {
        const char* fall;
        std::vector<MeasuredPoint> punkte;
        int erst, entl, aeste;
        bool kurve;
    } faelle[] = {
        {"keine Punkte", {}, 0, 0, 0, false},
        {"ein Punkt", {{0.2f, 1.0f, 0}}, 1, 0, 0, false},
        {"Entlastung ohne höhere Spannung davor", {{0.2f, 1.0f, 1}, {0.1f, 0.9f, 1}}, 0, 2, 1, false},
        {"Entlastung zuerst", {{0.3f, 1.0f, 1}, {0.1f, 0.5f, 0}, {0.4f, 1.5f, 0}}, 2, 1, 0, true},
        {"ungültige Punkte", {{-0.1f, 1.0f, 0}, {NAN, 1.0f, 0}, {0.2f, INFINITY, 1}}, 0, 0, 0, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const VorschauDaten d = vorschauDaten(p, f.punkte);
        EXPECT_EQ(d.erstbelastung.size(), f.erst);
        EXPECT_EQ(d.entlastung.size(), f.entl);
        EXPECT_EQ(d.aeste.size(), f.aeste);
        EXPECT_EQ(d.erstKurve.size() >= 2, f.kurve);
        EXPECT_EQ(d.leer(), f.erst + f.entl == 0);
        if (d.leer()) {
            EXPECT_TRUE(d.bereich.isNull());
        }
        for (const QList<QPointF>* liste : {&d.erstbelastung, &d.entlastung})
            for (const QPointF& q : *liste)
                EXPECT_TRUE(d.bereich.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(q));
    }
}

// The dialog's preview draws the fitted law, so the record's stored values (a1 5 instead of 4) do not show.
TEST_F(AnpassungTest, TheDialogPreviewShowsTheFittedCurves) {
    datensatz(true);
    const Anpassung a = parameterAnpassen(m_main->context(), 1, false);
    ASSERT_TRUE(a.ok());
    frmANPASSUNG dialog(a, false);
    const AnpassungVorschau* v = dialog.vorschau();
    ASSERT_NE(v, nullptr);
    const VorschauDaten& d = v->daten();
    EXPECT_EQ(d.erstbelastung.size() + d.entlastung.size(), qsizetype(a.punkte.size()));
    const VorschauDaten wahr = vorschauDaten(test::knownParameters(), a.punkte);
    ASSERT_EQ(d.erstKurve.size(), wahr.erstKurve.size());
    for (int i = 0; i < d.erstKurve.size(); ++i)
        EXPECT_NEAR(d.erstKurve[i].y(), wahr.erstKurve[i].y(), 1e-3);
    dialog.show();
    EXPECT_GE(v->width(), 320);
    EXPECT_GE(v->height(), 200);
    EXPECT_LE(dialog.sizeHint().height(), 700);
    EXPECT_FALSE(dialog.grab().isNull());
}

} // namespace
} // namespace talur::test
