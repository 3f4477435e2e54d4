// The display options of the output page driven through their dialogs onto recording surfaces: the tick
// rule of header and numbering and what OK redraws, the colour dialogs, the strain measure and end stress
// of the compression curves, the Coulomb lines with new stress limits, and the page chooser's field.
#include "page/DialogLage.h"
#include "page/SeitenFarben.h"
#include "page/SeitenFixture.h"
#include "page/frmANZEIGEN.h"
#include "page/frmKONTEXT.h"
#include "page/frmKONTEXT11.h"
#include "page/frmKONTEXT12.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace talur::test {
namespace {

// Stores one record with three SIV values and loads an output page onto recording surfaces. Each
// dialog then works against that record's id, and the page redraws through neuZeichnen.
class KontextDialog : public SeitenTest {
protected:
    void SetUp() override {
        SeitenTest::SetUp();
        m_id = anlegen(m_datensatz);
        m_seite = std::make_unique<AusgabeSeite>(m_kontext, m_flaechen.flaechen());
        // A fixed clock keeps the header and footer texts the same on every run.
        m_seite->setJetzt([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); });
        m_seite->laden();
        // The transcript is cleared after loading, so each test sees only the dialogs it causes
        // itself.
        m_dialoge.clearTranscript();
    }

    // Redraws a picture and notes which one, and the scale of picture 11 as the redraw finds it.
    std::function<void(int)> neuZeichnen() {
        // Records the picture number and picture 11's MX before redrawing, so a test can tell
        // whether the scale was reset before the redraw. The value is -1 when there is no G0 row.
        return [this](int bild) {
            m_neu.push_back(bild);
            m_mxBeimNeuzeichnen.push_back(g0(m_id, 11, "MX").value_or(-1));
            m_seite->bild(bild);
        };
    }

    // Texts drawn on a surface after the given number of primitives.
    static QStringList texteNach(const RecordingTarget& ziel, qsizetype ab) {
        QStringList texte;
        const QList<Primitive>& alle = ziel.primitives();
        // Starts at index ab. Given a primitive count taken earlier, it yields only texts drawn
        // since then.
        for (qsizetype i = ab; i < alle.size(); ++i)
            if (alle[i].kind == Primitive::Kind::Text)
                texte << alle[i].shown;
        return texte;
    }

    // Counts Clear primitives. A rising count shows that the surface was cleared again.
    static qsizetype loeschungen(const RecordingTarget& ziel) {
        return std::count_if(ziel.primitives().begin(), ziel.primitives().end(),
                             [](const Primitive& p) { return p.kind == Primitive::Kind::Clear; });
    }

    // A failing ASSERT here returns only from this helper, and the test continues with a dialog
    // that may not be exposed.
    static void zeigen(QWidget& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // The initialiser runs before SetUp, which stores this record and keeps its id in m_id.
    Datensatz m_datensatz = [] {
        Datensatz d;
        d.SIV = {0.25f, 0.4f, 0.7f};
        return d;
    }();
    int32_t m_id = 0;
    Aufzeichnungen m_flaechen;
    std::unique_ptr<AusgabeSeite> m_seite;
    std::vector<int> m_neu;
    std::vector<double> m_mxBeimNeuzeichnen;
};

TEST_F(KontextDialog, ChecksStartFromTheTagsAndNumberingFollowsTheHeader) {
    struct Fall {
        const char *bokf, *bokfs;
        bool kopf, nummer, frei;
    } faelle[] = {{"1", "1", true, true, true}, {"1", "0", true, false, true}, {"0", "0", false, false, false},
                  {"0", "1", false, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bokf) + f.bokfs);
        frmKONTEXT dialog(KontextSeite(QString::fromLatin1(f.bokf), QString::fromLatin1(f.bokfs), 0xFFFFFF, 0xFFFFFF),
                          3, {});
        EXPECT_EQ(dialog.chkBOKF()->isChecked(), f.kopf);
        EXPECT_EQ(dialog.chkBOKFS()->isChecked(), f.nummer);
        EXPECT_EQ(dialog.chkBOKFS()->isEnabled(), f.frei);
    }
}

TEST_F(KontextDialog, UntickingTheHeaderUnticksNumberingAndOkRedrawsWithoutHeaderAndFooter) {
    ASSERT_FALSE(seitDemLoeschen(m_flaechen.seite).isEmpty()); // header and footer are there
    std::optional<KontextWahl> gewaehlt;
    // The dialog is created on the heap with no owner. The QPointer shows whether it deletes
    // itself on closing.
    auto* dialog = new frmKONTEXT(KontextSeite(QStringLiteral("1"), QStringLiteral("1"), 0xFFFFFF, 0xFFFFFF), 3,
                                  [&](const KontextWahl& w) {
                                      gewaehlt = w;
                                      m_seite->KONTEXT(w.HBOKF, w.HBOKFS);
                                  });
    QPointer<frmKONTEXT> bleibt(dialog);
    zeigen(*dialog);
    QTest::mouseClick(dialog->chkBOKF(), Qt::LeftButton);
    EXPECT_FALSE(dialog->chkBOKF()->isChecked());
    EXPECT_FALSE(dialog->chkBOKFS()->isChecked());
    EXPECT_FALSE(dialog->chkBOKFS()->isEnabled());
    // Ticked again, numbering comes back with it.
    QTest::mouseClick(dialog->chkBOKF(), Qt::LeftButton);
    EXPECT_TRUE(dialog->chkBOKFS()->isChecked());
    EXPECT_TRUE(dialog->chkBOKFS()->isEnabled());
    // A third click unticks the header again before OK.
    QTest::mouseClick(dialog->chkBOKF(), Qt::LeftButton);

    // The clear count of picture 0 is taken before OK, to prove that OK redrew the pictures.
    const qsizetype bildLoeschungen = loeschungen(m_flaechen.bild(0));
    QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
    ASSERT_TRUE(gewaehlt);
    EXPECT_FALSE(gewaehlt->HBOKF);
    EXPECT_FALSE(gewaehlt->HBOKFS);
    EXPECT_FALSE(m_seite->HBOKF());
    // The page was cleared and nothing drawn on it again; the pictures were drawn anew.
    EXPECT_TRUE(seitDemLoeschen(m_flaechen.seite).isEmpty());
    EXPECT_GT(loeschungen(m_flaechen.bild(0)), bildLoeschungen);
    EXPECT_FALSE(seitDemLoeschen(m_flaechen.bild(0)).isEmpty());
    // Processing deferred deletes lets a deleteLater issued on closing take effect before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bleibt.isNull()); // unloaded on closing
}

TEST_F(KontextDialog, CaptionsAndColourDialogsInBothLanguages) {
    struct Fall {
        int sprache;
        const char *fenster, *kopf, *nummer, *seite, *bilder, *abbrechen;
    } faelle[] = {{1, "context menue of page", "draw head and foot line ", "draw page numbering ", "color of page",
                   "color of pictureboxes", "Cancel"},
                  {3, "Kontextmenü Seite", "Kopf / Fußzeile darstellen", "Seitennummerierung darstellen",
                   "Seitenfarbe", "Pictureboxfarben", "Abbrechen"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        m_dialoge.clearTranscript();
        std::optional<KontextWahl> gewaehlt;
        frmKONTEXT dialog(KontextSeite(QStringLiteral("1"), QStringLiteral("1"), 0x112233, 0x445566), f.sprache,
                          [&](const KontextWahl& w) { gewaehlt = w; });
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(f.fenster));
        EXPECT_EQ(dialog.chkBOKF()->text(), QString::fromUtf8(f.kopf));
        EXPECT_EQ(dialog.chkBOKFS()->text(), QString::fromUtf8(f.nummer));
        EXPECT_EQ(dialog.cmdFARBEN(0)->text(), QString::fromUtf8(f.seite));
        EXPECT_EQ(dialog.cmdFARBEN(1)->text(), QString::fromUtf8(f.bilder));
        EXPECT_EQ(dialog.cmdABBRECHEN()->text(), QString::fromUtf8(f.abbrechen));
        // A chosen page colour is taken; a cancelled picture colour keeps the one the dialog started with.
        m_dialoge.queueColor(ColorRef(0x00FF00));
        m_dialoge.queueColor(std::nullopt);
        dialog.cmdFARBEN(0)->click();
        dialog.cmdFARBEN(1)->click();
        dialog.cmdOK()->click();
        ASSERT_EQ(m_dialoge.transcript().size(), 2);
        EXPECT_EQ(m_dialoge.transcript()[0].title, QString::fromUtf8(f.seite));
        // The colour dialog receives the starting page colour as decimal text: 0x112233 is
        // 1122867.
        EXPECT_EQ(m_dialoge.transcript()[0].text, QString::number(0x112233));
        EXPECT_EQ(m_dialoge.transcript()[1].title, QString::fromUtf8(f.bilder));
        ASSERT_TRUE(gewaehlt);
        EXPECT_EQ(gewaehlt->FARBEMDI, ColorRef(0x00FF00));
        EXPECT_EQ(gewaehlt->FARBEPIC, ColorRef(0x445566));
    }
}

TEST_F(KontextDialog, CancelChangesNothing) {
    bool ok = false;
    frmKONTEXT seite(KontextSeite(QStringLiteral("1"), QStringLiteral("1"), 0, 0), 3, [&](const KontextWahl&) { ok = true; });
    seite.chkBOKF()->click();
    seite.cmdABBRECHEN()->click();
    EXPECT_FALSE(ok);

    // Cancelling each of the three dialogs calls no callback and redraws nothing, and EPSE and GER
    // stay 0.
    frmKONTEXT11 kompression(m_kontext, m_id, neuZeichnen());
    kompression.cboEPSE()->setCurrentIndex(2);
    kompression.cmdABBRECHEN()->click();
    frmKONTEXT12 mohr(m_kontext, m_id, neuZeichnen());
    mohr.chkGER()->setChecked(true);
    mohr.cmdABBRECHEN()->click();
    EXPECT_TRUE(m_neu.empty());
    EXPECT_EQ(wert(QStringLiteral("SELECT EPSE FROM A1 WHERE ID=%1").arg(m_id)), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT GER FROM A1 WHERE ID=%1").arg(m_id)), 0);
}

TEST_F(KontextDialog, VoidRatioRedrawsPicture11UpwardsAndLeavesTheTablesAlone) {
    frmKONTEXT11 dialog(m_kontext, m_id, neuZeichnen());
    EXPECT_EQ(dialog.cboEPSE()->currentText(), QStringLiteral("konv. Stauchung"));
    EXPECT_EQ(dialog.cboSIMAX()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dialog.cboSIMAX()->count(), 10);
    // The list has ten entries, starting at 0,2 written with the comma of the German setting.
    EXPECT_EQ(dialog.cboSIMAX()->itemText(0), QStringLiteral("0,2")); // the locale's separator
    // A non-zero MX beforehand makes the reset to 0 below visible.
    ASSERT_TRUE(g0(m_id, 11, "MX").value_or(0) != 0);
    // Primitive counts of pictures 4 and 2 are taken so the test can show that their tables are
    // not drawn again.
    const qsizetype tabellen = m_flaechen.bild(4).primitives().size();
    const qsizetype tabellen13 = m_flaechen.bild(2).primitives().size();

    dialog.cboEPSE()->setCurrentText(QStringLiteral("Porenzahl"));
    dialog.cmdOK()->click();
    // Picture 11 is redrawn before 12, and each redraw is recorded in m_neu.
    EXPECT_EQ(m_neu, (std::vector<int>{11, 12}));
    // Picture 11 found its scale reset, so it derived a new one for the void ratios.
    ASSERT_FALSE(m_mxBeimNeuzeichnen.empty());
    EXPECT_EQ(m_mxBeimNeuzeichnen[0], 0);
    // The void ratio is stored as EPSE 2, the index of "Porenzahl" in the list.
    EXPECT_EQ(wert(QStringLiteral("SELECT EPSE FROM A1 WHERE ID=%1").arg(m_id)), 2);
    EXPECT_EQ(g0(m_id, 11, "OY"), 1); // void ratios grow upwards
    EXPECT_TRUE(gezeigteTexte(m_flaechen.bild(0)).contains(QStringLiteral("e [-]")))
        << gezeigteTexte(m_flaechen.bild(0)).join(" | ").toStdString();
    EXPECT_EQ(m_flaechen.bild(4).primitives().size(), tabellen);
    EXPECT_EQ(m_flaechen.bild(2).primitives().size(), tabellen13);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(KontextDialog, SigmaMaxBelowAPreloadingStressShowsTheMessageAndIsStored) {
    frmKONTEXT11 dialog(m_kontext, m_id, neuZeichnen());
    // 0,6 lies below the largest SIV value of 0.7. It is stored anyway, and a message naming Sigma
    // max is shown.
    dialog.cboSIMAX()->setCurrentText(QStringLiteral("0,6"));
    dialog.cmdOK()->click();
    EXPECT_NEAR(wert(QStringLiteral("SELECT SIMAX FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.6, 1e-6);
    const QStringList texte = meldungen();
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_TRUE(texte.join('\n').contains(QStringLiteral("Sigma max"))) << texte.join('\n').toStdString();
}

TEST_F(KontextDialog, CoulombLinesOnGiveGreenLinesAndTablesForTheNewLimits) {
    // Picture 1 has no green lines before the Coulomb lines are switched on.
    ASSERT_TRUE(linienInFarbe(m_flaechen.bild(1), seite::kGruen).isEmpty());
    frmKONTEXT12 dialog(m_kontext, m_id, neuZeichnen());
    EXPECT_FALSE(dialog.chkGER()->isChecked());
    EXPECT_EQ(dialog.txtSI1()->text(), QStringLiteral("0,1"));
    EXPECT_EQ(dialog.txtSI2()->text(), QStringLiteral("0,4"));
    // The primitive count of picture 4 is taken first, so the new limits are read only from texts
    // drawn afterwards.
    const qsizetype vorher = m_flaechen.bild(4).primitives().size();

    dialog.chkGER()->setChecked(true);
    dialog.txtSI1()->setText(QStringLiteral("0,2"));
    dialog.txtSI2()->setText(QStringLiteral("0,8"));
    dialog.cmdOK()->click();
    // Pictures 12, 17, 18 and 19 are redrawn, in that order.
    EXPECT_EQ(m_neu, (std::vector<int>{12, 17, 18, 19}));
    EXPECT_EQ(wert(QStringLiteral("SELECT GER FROM A1 WHERE ID=%1").arg(m_id)), 1);
    EXPECT_NEAR(wert(QStringLiteral("SELECT SI1 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.2, 1e-6);
    EXPECT_NEAR(wert(QStringLiteral("SELECT SI2 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.8, 1e-6);
    EXPECT_FALSE(linienInFarbe(m_flaechen.bild(1), seite::kGruen).isEmpty());
    const QStringList neu = texteNach(m_flaechen.bild(4), vorher);
    // The new limits appear with two decimals and the German comma.
    EXPECT_TRUE(neu.contains(QStringLiteral("0,20")) && neu.contains(QStringLiteral("0,80")))
        << neu.join(" | ").toStdString();
    EXPECT_FLOAT_EQ(m_seite->tabellenErgebnisse().SI1, 0.2f);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

// A limit the dialog cannot take is refused before anything is stored: the box names the field as the dialog
// labels it, and the dialog stays open on that field with its text selected for typing over.
TEST_F(KontextDialog, AWrongLimitIsRefusedBeforeAnythingIsStored) {
    struct Fall {
        const char* was;
        // Each case sets a language. English uses the decimal point and German the comma, so "0,5"
        // fails in English and "0.5" fails in German.
        int sprache; // 1 English with the decimal point, 3 German with the comma
        const char *si1, *si2;
        int feld; // the field refused
        const char* text;
    } faelle[] = {
        {"text", 3, "abc", "0,4", 1, "Der Wert für σ1 (abc) ist kein gültiges Zahlenformat!"},
        {"point in German", 3, "0,1", "0.5", 2, "Der Wert für σ2 (0.5) ist kein gültiges Zahlenformat!"},
        {"comma in English", 1, "0,5", "0.4", 1, "The value of σ1 (0,5) is not numeric!"},
        {"empty", 3, "0,1", "", 2, "Für σ2 ist kein Wert eingegeben!"},
        {"blank", 1, "  ", "0.4", 1, "No value has been entered for σ1!"},
        {"above the end of the curves", 3, "0,1", "1,5", 2,
         "σ2 muss im Bereich der Kurven liegen:\nMinimum: 0,01, Maximum: 1"},
        {"below the start of the curves", 1, "0.005", "0.4", 1,
         "σ1 must lie within the range of the curves:\nMinimum: 0.01, Maximum: 1"},
        {"both wrong: the first is named", 3, "x", "y", 1, "Der Wert für σ1 (x) ist kein gültiges Zahlenformat!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const bool en = f.sprache == 1;
        // Both the program language and the regional separator are set, so the parsing and the
        // message follow the same language.
        m_kontext.setLanguage(f.sprache, en ? QStringLiteral(".") : QStringLiteral(","));
        regionalSettings().decimalSeparator = en ? QLatin1Char('.') : QLatin1Char(',');
        m_dialoge.clearTranscript();
        m_neu.clear();
        frmKONTEXT12 dialog(m_kontext, m_id, neuZeichnen());
        zeigen(dialog);
        dialog.chkGER()->setChecked(true);
        dialog.txtSI1()->setText(QString::fromUtf8(f.si1));
        dialog.txtSI2()->setText(QString::fromUtf8(f.si2));
        QLineEdit* falsch = f.feld == 1 ? dialog.txtSI1() : dialog.txtSI2();
        // Enter in the other field presses OK, as a user does.
        (f.feld == 1 ? dialog.txtSI2() : dialog.txtSI1())->setFocus();
        // Return is pressed in the field that is not refused, which presses OK through the
        // dialog's default button.
        QTest::keyClick(f.feld == 1 ? dialog.txtSI2() : dialog.txtSI1(), Qt::Key_Return);

        ASSERT_EQ(m_dialoge.transcript().size(), 1);
        EXPECT_EQ(m_dialoge.transcript()[0].text, QString::fromUtf8(f.text));
        EXPECT_EQ(m_dialoge.transcript()[0].title, en ? QStringLiteral("Data error") : QStringLiteral("Datenfehler"));
        EXPECT_EQ(m_dialoge.transcript()[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0) << "neither accepted nor rejected";
        // The refused field has the focus with its whole text selected, so typing replaces it. In
        // the "both wrong" case only σ1 is named, because it is checked first.
        EXPECT_EQ(dialog.focusWidget(), falsch);
        EXPECT_EQ(falsch->selectedText(), falsch->text());
        EXPECT_EQ(falsch->text(), QString::fromUtf8(f.feld == 1 ? f.si1 : f.si2)) << "the input stays";
        // Nothing stored, nothing redrawn.
        EXPECT_EQ(wert(QStringLiteral("SELECT GER FROM A1 WHERE ID=%1").arg(m_id)), 0);
        EXPECT_NEAR(wert(QStringLiteral("SELECT SI1 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.1, 1e-6);
        EXPECT_NEAR(wert(QStringLiteral("SELECT SI2 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.4, 1e-6);
        EXPECT_TRUE(m_neu.empty());
    }
}

// Typed over after a refusal, the dialog takes the values, including the limits at the curves' ends.
TEST_F(KontextDialog, ARefusedLimitTypedOverIsStored) {
    frmKONTEXT12 dialog(m_kontext, m_id, neuZeichnen());
    zeigen(dialog);
    // 2 lies above the curves' maximum of 1 and is refused, which selects the field's text.
    dialog.txtSI2()->setText(QStringLiteral("2"));
    dialog.cmdOK()->click();
    ASSERT_EQ(m_dialoge.transcript().size(), 1);
    ASSERT_EQ(dialog.focusWidget(), dialog.txtSI2());
    // The keystroke replaces the selected "2", giving "1", the upper limit, which is accepted.
    QTest::keyClicks(dialog.txtSI2(), QStringLiteral("1")); // replaces the selected "2"
    // The spaces around 0,01 are accepted, and 0,01 itself is taken as the lower limit.
    dialog.txtSI1()->setText(QStringLiteral(" 0,01 "));
    dialog.cmdOK()->click();
    EXPECT_EQ(m_dialoge.transcript().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(wert(QStringLiteral("SELECT SI1 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 0.01, 1e-6);
    EXPECT_NEAR(wert(QStringLiteral("SELECT SI2 FROM E2 WHERE ID=%1").arg(m_id)).value_or(0), 1, 1e-6);
    // After a successful OK the same pictures are redrawn as when the Coulomb lines are switched
    // on.
    EXPECT_EQ(m_neu, (std::vector<int>{12, 17, 18, 19}));
}

TEST(Seitenwahl, PagesComeInFourNamePassesInWindowOrder) {
    const QStringList fenster{QStringLiteral("mdiMSEITE1"), QStringLiteral("mdiAUTOSTART"), QStringLiteral("mdiSEITE2"),
                              QStringLiteral("MDIESEITE1"), QStringLiteral("mdiPSEITE1"), QStringLiteral("mdiSeite1"),
                              QStringLiteral("frmKONTEXT")};
    // The result lists window indices. MDIESEITE1 (3) comes first, then mdiSEITE2 (2) and
    // mdiSeite1 (5) in window order, then mdiPSEITE1 (4), then mdiMSEITE1 (0). mdiAUTOSTART and
    // frmKONTEXT are left out.
    EXPECT_EQ(seitenListe(fenster), (QList<int>{3, 2, 5, 4, 0}));
    const Seitenwahl wahl(fenster, QStringLiteral("mdiSeite1"));
    EXPECT_EQ(wahl.seiten(), 5);
    // The active mdiSeite1 is third in that list, so the field shows "3". Entry "4" selects the
    // fourth entry, window 4.
    EXPECT_EQ(wahl.feld(), QStringLiteral("3"));
    EXPECT_EQ(wahl.gewaehlt(QStringLiteral("4")), 4);
    // A window that is no page gives the field "1".
    EXPECT_EQ(Seitenwahl(fenster, QStringLiteral("mdiAUTOSTART")).feld(), QStringLiteral("1"));
}

TEST(Seitenwahl, TheFieldIsHeldToOneUpToThePages) {
    struct Fall {
        int seiten;
        const char *eingabe, *ergebnis;
    } faelle[] = {{1, "9", "1"}, {3, "2", "2"}, {3, "9", "3"}, {3, "0", "1"}, {3, "x", "1"}, {3, "", "1"},
                  {3, " ", "1"}, {3, "-", "1"}};
    for (const Fall& f : faelle) {
        QStringList fenster;
        for (int i = 1; i <= f.seiten; ++i)
            fenster << QStringLiteral("mdiSEITE%1").arg(i);
        EXPECT_EQ(Seitenwahl(fenster, {}).verlassen(QString::fromLatin1(f.eingabe)), QString::fromLatin1(f.ergebnis))
            << f.seiten << " '" << f.eingabe << "'";
    }
}

TEST_F(KontextDialog, NineTypedWithOnePageOpenBecomesOneAndOkShowsThatPage) {
    struct Fall {
        int sprache;
        const char *fenster, *verfuegbar, *anzeigen, *abbrechen;
    } faelle[] = {{1, "Show", "Available Pages:", "Show Page Nr.: ", "Cancel"},
                  {3, "Anzeigen", "Verfügbare Seiten:", "Seite Nr. anzeigen: ", "Abbrechen"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        std::vector<int> gezeigt;
        const QStringList fenster{QStringLiteral("mdiAUTOSTART"), QStringLiteral("mdiSEITE1")};
        auto* dialog = new frmANZEIGEN(Seitenwahl(fenster, QStringLiteral("mdiSEITE1")), f.sprache,
                                       [&](int i) { gezeigt.push_back(i); });
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(f.fenster));
        EXPECT_EQ(dialog->lblSEITEN(0)->text(), QString::fromUtf8(f.verfuegbar));
        EXPECT_EQ(dialog->cmdABBRECHEN()->text(), QString::fromUtf8(f.abbrechen));
        EXPECT_EQ(dialog->lblSEITEN(1)->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog->txtSEITE()->text(), QStringLiteral("1"));
        zeigen(*dialog);
        EXPECT_EQ(dialog->txtSEITE()->selectedText(), QStringLiteral("1"));
        dialog->txtSEITE()->clear();
        // The field takes one character, so typing 97 leaves 9.
        QTest::keyClicks(dialog->txtSEITE(), QStringLiteral("97"));
        EXPECT_EQ(dialog->txtSEITE()->text(), QStringLiteral("9")); // one character
        // A focus-out is sent directly, since nothing else moves the focus. With one page open,
        // the 9 becomes 1.
        QFocusEvent verlassen(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(dialog->txtSEITE(), &verlassen);
        EXPECT_EQ(dialog->txtSEITE()->text(), QStringLiteral("1"));
        dialog->cmdOK()->click();
        EXPECT_EQ(gezeigt, std::vector<int>{1});
    }
}

TEST(DialogLage, PlacesOnTheScreenAndKeepsTheFrameOnTheAvailableArea) {
    const QRect schirm(0, 0, 1366, 768);
    // The fixed position (76, 132) is taken as given for this screen.
    EXPECT_EQ(dialoglage::kontext(schirm), QPoint(76, 132));
    // anteil rounds the fractions: 1366 × 0.48 = 655.68 becomes 656, and 768 × 0.25 = 192.
    EXPECT_EQ(dialoglage::anteil(schirm, 0.48, 0.25), QPoint(656, 192));
    EXPECT_EQ(dialoglage::anteil(schirm, 0.48, 0.3), QPoint(656, 230));
    // 1066 = 1366 − 200 − 100 and 568 = 768 − 100 − 100, which places the dialog 100 pixels in
    // from the bottom-right corner.
    EXPECT_EQ(dialoglage::anzeigen(schirm, QSize(200, 100)), QPoint(1066, 568));
    const QRect verfuegbar(0, 0, 1366, 728); // a panel takes the bottom 40 pixels
    // 600 + 200 would pass the available bottom at 728, so y becomes 728 − 200 = 528.
    EXPECT_EQ(dialoglage::aufBildschirm(verfuegbar, QPoint(656, 600), QSize(300, 200)), QPoint(656, 528));
    // 1200 + 300 passes 1366, so x becomes 1366 − 300 = 1066. Negative positions are raised to 0.
    EXPECT_EQ(dialoglage::aufBildschirm(verfuegbar, QPoint(1200, 100), QSize(300, 200)), QPoint(1066, 100));
    EXPECT_EQ(dialoglage::aufBildschirm(verfuegbar, QPoint(-20, -5), QSize(300, 200)), QPoint(0, 0));
    // At 1.5 scaling the screen is 911 by 512 device-independent pixels.
    const QRect skaliert(0, 0, 911, 512);
    // anteil gives (437, 154), since 911 × 0.48 = 437.28 and 512 × 0.3 = 153.6. 154 + 360 passes
    // 512, so y becomes 152, while x stays at 437 because 437 + 420 fits within 911.
    EXPECT_EQ(dialoglage::aufBildschirm(skaliert, dialoglage::anteil(skaliert, 0.48, 0.3), QSize(420, 360)),
              QPoint(437, 152));
}

} // namespace
} // namespace talur::test
