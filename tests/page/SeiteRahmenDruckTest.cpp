// The page frame on the screen, the page options, and printing: header and footer, placement of the
// pictures on the sheet, the screen after printing, and a cancelled print job.
#include "page/SeitenFarben.h"
#include "page/SeitenFixture.h"

#include <cmath>

namespace talur::test {
namespace {

// Sets up one record (BS-12, a comment, two SIV values, an A1 row) and an AusgabeSeite that draws
// into the surfaces of m_a, then checks the screen frame, the KONTEXT options, printing onto a 297
// × 210 printer target and a cancelled job. Every test works on the page loaded in SetUp, so any
// change it makes through KONTEXT or printing is what it then inspects. m_a is declared before
// m_seite, so the page is destroyed before the surfaces it was given.
class SeiteRahmenDruck : public SeitenTest {
protected:
    void SetUp() override {
        SeitenTest::SetUp();
        Datensatz d;
        d.KEN = QStringLiteral("BS-12");
        d.KOM = QStringLiteral("Ton, steif");
        d.SIV = {0.2f, 0.5f};
        d.a1 = A1Zeile{true, 0, 1};
        anlegen(d);
        m_seite = std::make_unique<AusgabeSeite>(m_kontext, m_a.flaechen());
        // A fixed clock keeps the frame's date and time stable, so the screen test can look for
        // "05.03.2024" and "14:30".
        m_seite->setJetzt([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30)); });
        m_seite->laden();
    }

    // Only Text primitives count, and the match is exact. An empty list gives false.
    static bool hatText(const QList<Primitive>& liste, const QString& text) {
        for (const Primitive& p : liste)
            if (p.kind == Primitive::Kind::Text && p.text == text)
                return true;
        return false;
    }

    Aufzeichnungen m_a;
    std::unique_ptr<AusgabeSeite> m_seite;
};

TEST_F(SeiteRahmenDruck, ScreenFrameCarriesRecordProjectAndPerson) {
    const QList<Primitive> rahmen = seitDemLoeschen(m_a.seite);
    for (const char* text : {"Verolan Sedimo", "Datensatz BS-12", "Ton, steif", "Projekt TE0000.00", "Seite 1/1",
                             "Bearbeiter: Dr. Weber", "05.03.2024", "14:30"})
        EXPECT_TRUE(hatText(rahmen, QString::fromUtf8(text))) << text;
    // On the screen the header starts 7.5 mm from the top and the footer ends 7.5 mm above the bottom.
    for (const Primitive& p : rahmen) {
        // For a text, y1 is its top edge, so the header's top sits at 7.5 mm.
        if (p.text == QStringLiteral("Verolan Sedimo")) {
            EXPECT_NEAR(p.y1, 7.5, 1e-9);
        }
        if (p.text == QStringLiteral("Bearbeiter: Dr. Weber")) {
            // The footer's bottom is its top plus the font's text height. On a 210 mm page that
            // must be 202.5 mm.
            EXPECT_NEAR(p.y1 + RecordingTarget::textHeightFor(p.font), 210 - 7.5, 1e-9);
        }
    }
}

TEST_F(SeiteRahmenDruck, PageOptionsRedrawWithoutFrameOrNumbering) {
    // With both options false the frame is empty, but the picture boxes are still drawn again. The
    // second call brings back the frame without the page number.
    m_seite->KONTEXT(false, false);
    EXPECT_TRUE(seitDemLoeschen(m_a.seite).isEmpty());
    EXPECT_FALSE(seitDemLoeschen(m_a.bild(0)).isEmpty());
    EXPECT_FALSE(seitDemLoeschen(m_a.bild(4)).isEmpty());

    m_seite->KONTEXT(true, false);
    const QList<Primitive> rahmen = seitDemLoeschen(m_a.seite);
    EXPECT_TRUE(hatText(rahmen, QStringLiteral("Projekt TE0000.00")));
    EXPECT_FALSE(hatText(rahmen, QStringLiteral("Seite 1/1")));
}

TEST_F(SeiteRahmenDruck, PrintedSheetPlacesFrameAndPicturesAndLeavesTheScreenAsItWas) {
    // Signatures of every picture box are taken before printing, so the end of the test can show
    // the screen was redrawn once, not drawn over itself.
    std::array<QStringList, 5> vorher;
    for (int i = 0; i < 5; ++i)
        vorher[i] = signatur(seitDemLoeschen(m_a.bild(i)));

    RecordingTarget blatt(297, 210);
    blatt.setKind(TargetKind::Printer);
    bool eingerichtet = false, beendet = false;
    Druckauftrag auftrag;
    auftrag.ziel = &blatt;
    // These hooks only record that the print job called its set-up and finish steps.
    auftrag.einrichten = [&] { eingerichtet = true; };
    auftrag.beenden = [&] { beendet = true; };
    ASSERT_TRUE(m_seite->DRUCKEN(auftrag));
    EXPECT_TRUE(eingerichtet);
    EXPECT_TRUE(beendet);

    const QList<Primitive>& alles = blatt.primitives();
    EXPECT_TRUE(hatText(alles, QStringLiteral("Datensatz BS-12")));
    // Printer margins are 15 mm on every side.
    for (const Primitive& p : alles) {
        if (p.text == QStringLiteral("Verolan Sedimo")) {
            EXPECT_NEAR(p.y1, 15, 1e-9);
        }
    }
    // Diagrams at 15 mm from the left, 40 to 177 mm from the top; tables from 154 mm.
    for (const Primitive& p : blatt.lines()) {
        const double x = std::min(p.x1, p.x2), rechts = std::max(p.x1, p.x2);
        const double y = std::min(p.y1, p.y2), unten = std::max(p.y1, p.y2);
        // Lines ending at or left of 130 mm are taken as diagram lines and any others as table
        // lines. The 1e-6 tolerance absorbs rounding at the edges.
        if (rechts <= 130 + 1e-6) {
            EXPECT_GE(x, 15 - 1e-6);
            EXPECT_GE(y, 40 - 1e-6);
            EXPECT_LE(unten, 177 + 1e-6);
        } else {
            EXPECT_GE(x, 154 - 1e-6) << x << " " << y;
            EXPECT_LE(rechts, 274 + 1e-6);
            EXPECT_GE(y, 40 - 1e-6);
            // Table lines may reach 179 mm, 2 mm lower than the diagrams' 177 mm.
            EXPECT_LE(unten, 179 + 1e-6);
        }
    }
    // Red lines on the sheet show that the curve colours survive printing.
    EXPECT_FALSE(linienInFarbe(blatt, seite::kRot).isEmpty());

    // The screen pictures were wiped and drawn again, exactly as before: nothing drawn twice.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(signatur(seitDemLoeschen(m_a.bild(i))), vorher[i]) << "picture box " << i;
}

TEST_F(SeiteRahmenDruck, SheetWithoutFrameWhenTheFrameIsSwitchedOff) {
    // With the frame off, header texts must be absent, yet diagram and table lines are still
    // printed.
    m_seite->KONTEXT(false, true);
    RecordingTarget blatt(297, 210);
    blatt.setKind(TargetKind::Printer);
    Druckauftrag auftrag;
    auftrag.ziel = &blatt;
    ASSERT_TRUE(m_seite->druckblatt(auftrag));
    EXPECT_FALSE(hatText(blatt.primitives(), QStringLiteral("Datensatz BS-12")));
    EXPECT_FALSE(hatText(blatt.primitives(), QStringLiteral("Projekt TE0000.00")));
    EXPECT_FALSE(blatt.lines().isEmpty());
}

TEST_F(SeiteRahmenDruck, CancelAfterAPrintErrorKillsTheJobAndKeepsTheScreen) {
    // Emptying the boxes first means any redraw after the failed job would show up as primitives.
    for (int i = 0; i < 5; ++i)
        m_a.bild(i).reset();
    bool abgebrochen = false, beendet = false;
    // No target is set, so the job's first step fails and raises the error dialog.
    Druckauftrag auftrag; // no sheet: the first step fails
    auftrag.beenden = [&] { beendet = true; };
    auftrag.abbrechen = [&] { abgebrochen = true; };
    m_dialoge.clearTranscript();
    // The queued Cancel answers that dialog. The job must then call abbrechen and never beenden.
    m_dialoge.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(m_seite->DRUCKEN(auftrag));
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(beendet);
    ASSERT_EQ(m_dialoge.transcript().size(), 1);
    EXPECT_EQ(m_dialoge.transcript().first().title, QStringLiteral("Drucken von Seite 1"));
    EXPECT_TRUE(m_dialoge.transcript().first().text.startsWith(QStringLiteral("VB-Fehler: 91\n")));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(m_a.bild(i).primitives().isEmpty()) << i;
}

} // namespace
} // namespace talur::test
