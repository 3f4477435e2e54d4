// Printing the open pages: the page list, the print dialog and its page range, Cancel, one sheet per
// page, and what the sheets and the screen show afterwards.
#include "page/SeitenDruck.h"
#include "graphics/clsTABELLE.h"
#include "page/SeitenFixture.h"
#include "page/SeitenLayout.h"
#include "platform/core/RunError.h"
#include "platform/draw/PrinterTarget.h"

#include <QFileInfo>

namespace talur::test {
namespace {

// Matches the whole shown string of text primitives only.
bool hatText(const QList<Primitive>& liste, const QString& text) {
    for (const Primitive& p : liste)
        if (p.kind == Primitive::Kind::Text && p.shown == text)
            return true;
    return false;
}

// Windows whose print routine only notes that it ran.
QList<DruckFenster> fenster(const QStringList& namen, QStringList& gedruckt) {
    // Each fake window adds its name to gedruckt and reports success. gedruckt is captured by
    // reference, so it must outlive every print call.
    QList<DruckFenster> liste;
    for (const QString& name : namen)
        liste.append({name, [name, &gedruckt](const Druckauftrag&) {
                          gedruckt << name;
                          return true;
                      }});
    return liste;
}

TEST(SeitenDruckListe, PagesInTheOrderOfTheFourNamePassesAndTheActiveOneAsCurrent) {
    ScopedScriptedDialogs dialoge;
    QStringList gedruckt;
    // Seven windows are given out of order. Only the five page windows are kept, in a fixed order,
    // and the other two are dropped.
    const SeitenDruck druck(fenster({"frmKONTEXT", "mdiMSEITE1", "mdiSEITE1", "mdiAUTOSTART", "mdiPSEITE2",
                                     "mdiESEITE1", "mdiSEITE2"},
                                    gedruckt),
                            QStringLiteral("mdiSEITE2"));
    QStringList namen;
    for (const DruckFenster& f : druck.seiten())
        namen << f.name;
    EXPECT_EQ(namen, (QStringList{"mdiESEITE1", "mdiSEITE1", "mdiSEITE2", "mdiPSEITE2", "mdiMSEITE1"}));
    // mdiSEITE2 is third in the kept list, so the current page, counted from 1, is 3.
    EXPECT_EQ(druck.aktuelleSeite(), 3);

    // The transcript records what the dialog was opened with: pages 1 to 5, with both from and to
    // set to the current page.
    dialoge.queuePrinter(true);
    const PrintDialogChoice wahl = druck.dialog();
    ASSERT_EQ(dialoge.transcript().size(), 1);
    const PrintDialogChoice gezeigt = dialoge.transcript().first().print;
    EXPECT_EQ(gezeigt.flags, 524308);
    EXPECT_EQ(gezeigt.minPage, 1);
    EXPECT_EQ(gezeigt.maxPage, 5);
    EXPECT_EQ(gezeigt.fromPage, 3);
    EXPECT_EQ(gezeigt.toPage, 3);

    // The sheet source returns nothing, because the fake windows never draw.
    druck.drucken(wahl, [] { return nullptr; });
    EXPECT_EQ(gedruckt, namen); // all pages kept: every page, in list order
}

TEST(SeitenDruckListe, TheDialogsChoiceDecidesThePages) {
    ScopedScriptedDialogs dialoge;
    const QStringList namen{"mdiSEITE1", "mdiSEITE2", "mdiSEITE3"};
    struct Fall {
        const char* was;
        int32_t flags;
        int von, bis;
        QStringList erwartet;
    } faelle[] = {
        {"all pages kept", 524308, 2, 2, namen},
        {"pages 1 to 1", 524308 | 2, 1, 1, {"mdiSEITE1"}},
        {"pages 2 to 3", 524308 | 2, 2, 3, {"mdiSEITE2", "mdiSEITE3"}},
        {"another flag keeps from and to", 524308 & ~16, 2, 2, {"mdiSEITE2"}},
        {"beyond the last page", 524308 | 2, 3, 9, {"mdiSEITE3"}},
        {"from after to", 524308 | 2, 3, 1, {}},
    };
    for (const Fall& fall : faelle) {
        QStringList gedruckt;
        const SeitenDruck druck(fenster(namen, gedruckt), QStringLiteral("mdiSEITE2"));
        PrintDialogChoice antwort;
        antwort.flags = fall.flags;
        antwort.fromPage = fall.von;
        antwort.toPage = fall.bis;
        dialoge.queuePrintChoice(antwort);
        druck.drucken(druck.dialog(), [] { return nullptr; });
        EXPECT_EQ(gedruckt, fall.erwartet) << fall.was;
    }
}

TEST(SeitenDruckListe, CancelInTheDialogPrintsNothingAndShowsNothingElse) {
    ScopedScriptedDialogs dialoge;
    QStringList gedruckt;
    int blaetter = 0;
    const SeitenDruck druck(fenster({"mdiSEITE1"}, gedruckt), QStringLiteral("mdiSEITE1"));
    // nullopt scripts Cancel. drucken must then throw RunError 32755 before it asks for any sheet
    // or calls any window.
    dialoge.queuePrintChoice(std::nullopt);
    try {
        druck.drucken(druck.dialog(), [&] {
            ++blaetter;
            return nullptr;
        });
        FAIL() << "no error for a cancelled dialog";
    } catch (const RunError& fehler) {
        EXPECT_EQ(fehler.number(), 32755);
    }
    EXPECT_TRUE(gedruckt.isEmpty());
    EXPECT_EQ(blaetter, 0);
    ASSERT_EQ(dialoge.transcript().size(), 1);
    EXPECT_EQ(dialoge.transcript().first().kind, QStringLiteral("printer"));
}

TEST(SeitenDruckListe, APdfJobIsEndedOrKilledAsThePageSays) {
    ScopedScriptedDialogs dialoge;
    TempFolder ordner;
    int nummer = 0;
    QStringList dateien;
    // Each sheet is a new PDF with the next number, so every job writes its own file.
    const Blattquelle pdf = [&]() -> std::unique_ptr<DrawTarget> {
        dateien << ordner.file(QStringLiteral("blatt%1.pdf").arg(++nummer));
        return std::make_unique<PrinterTarget>(dateien.last(), 72);
    };
    // Makes a page routine that sets up its job and draws one line. It then either kills the job
    // and reports failure, or ends it and reports success.
    const auto seite = [](bool abbrechen) {
        return [abbrechen](const Druckauftrag& auftrag) {
            auftrag.einrichten();
            auftrag.ziel->line(10, 10, 100, 100);
            if (abbrechen) {
                auftrag.abbrechen();
                return false;
            }
            auftrag.beenden();
            return true;
        };
    };
    const SeitenDruck druck({{"mdiSEITE1", seite(false)}, {"mdiSEITE2", seite(true)}},
                            QStringLiteral("mdiSEITE1"));
    dialoge.queuePrinter(true);
    // Only the first page ends its job, so the returned list holds 1 alone.
    EXPECT_EQ(druck.drucken(druck.dialog(), pdf), QList<int>{1});
    // A sheet is asked for even for the page that kills its job, which is why two file names
    // exist.
    ASSERT_EQ(dateien.size(), 2);
    EXPECT_GT(QFileInfo(dateien[0]).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(dateien[1])); // the killed job leaves no file
}

// A printer-kind recording that leaves what it received behind when its job is over.
class BehaltenesBlatt : public RecordingTarget {
public:
    // A 297 × 210 recording of printer kind. Its destructor adds what it recorded to the shared
    // list, so a sheet appears in the list only once the print code has released it.
    explicit BehaltenesBlatt(QList<QList<Primitive>>& ablage) : RecordingTarget(297, 210), m_ablage(ablage) {
        setKind(TargetKind::Printer);
    }
    ~BehaltenesBlatt() override { m_ablage.append(primitives()); }

private:
    QList<QList<Primitive>>& m_ablage;
};

// Real pages on recording surfaces, printed through the command.
class SeitenDruckSeiten : public SeitenTest {
protected:
    // Loads the record with the given id, rather than the fixture's default record.
    std::unique_ptr<AusgabeSeite> laden(Aufzeichnungen& a, int32_t id) {
        auto s = std::make_unique<AusgabeSeite>(m_kontext, a.flaechen());
        s->laden(id);
        return s;
    }

    // The page is captured by reference and must outlive every print through this window.
    static DruckFenster als(const QString& name, AusgabeSeite& seite) {
        return {name, [&seite](const Druckauftrag& auftrag) { return seite.DRUCKEN(auftrag); }};
    }

    // Each sheet asked for becomes a BehaltenesBlatt that stores into m_blaetter.
    Blattquelle aufzeichnend() {
        return
            [this]() -> std::unique_ptr<DrawTarget> { return std::make_unique<BehaltenesBlatt>(m_blaetter); };
    }

    QList<QList<Primitive>> m_blaetter;
};

TEST_F(SeitenDruckSeiten, AllPagesVersusPagesOneToOne) {
    Datensatz k1, k2;
    k1.KEN = QStringLiteral("K1");
    k2.KEN = QStringLiteral("K2");
    const int32_t id1 = anlegen(k1), id2 = anlegen(k2);
    Aufzeichnungen a1, a2;
    auto s1 = laden(a1, id1);
    auto s2 = laden(a2, id2);
    const SeitenDruck druck({als("mdiSEITE1", *s1), als("mdiSEITE2", *s2)}, QStringLiteral("mdiSEITE2"));

    struct Fall {
        const char* was;
        PrintDialogChoice antwort;
        QStringList datensaetze;
    } faelle[] = {
        {"all pages", PrintDialogChoice{524308, 1, 2, 2, 2}, {"Datensatz K1", "Datensatz K2"}},
        {"pages 1 to 1", PrintDialogChoice{524310, 1, 2, 1, 1}, {"Datensatz K1"}},
    };
    for (const Fall& fall : faelle) {
        // On PDF files, one per job.
        TempFolder ordner;
        QStringList dateien;
        m_dialoge.clearTranscript();
        // Each dialog consumes one scripted choice, so the choice is queued again before the
        // second print.
        m_dialoge.queuePrintChoice(fall.antwort);
        druck.drucken(druck.dialog(), [&]() -> std::unique_ptr<DrawTarget> {
            dateien << ordner.file(QStringLiteral("seite%1.pdf").arg(dateien.size() + 1));
            return std::make_unique<PrinterTarget>(dateien.last(), 72);
        });
        // One PDF file per printed page, each larger than 1000 bytes.
        EXPECT_EQ(dateien.size(), fall.datensaetze.size()) << fall.was;
        for (const QString& datei : dateien)
            EXPECT_GT(QFileInfo(datei).size(), 1000) << fall.was << " " << qPrintable(datei);
        // Only the print dialog may appear, and no error box.
        for (const DialogRecord& box : m_dialoge.transcript())
            EXPECT_EQ(box.kind, QStringLiteral("printer")) << fall.was << " " << box.text.toStdString();

        // On recordings, which show whose page each sheet is.
        m_blaetter.clear();
        m_dialoge.queuePrintChoice(fall.antwort);
        druck.drucken(druck.dialog(), aufzeichnend());
        // The record name in each sheet's frame shows whose page it is, in printing order.
        QStringList gezeigt;
        for (const QList<Primitive>& blatt : m_blaetter)
            for (const char* ken : {"Datensatz K1", "Datensatz K2"})
                if (hatText(blatt, QString::fromLatin1(ken)))
                    gezeigt << QString::fromLatin1(ken);
        EXPECT_EQ(gezeigt, fall.datensaetze) << fall.was;
    }
}

TEST_F(SeitenDruckSeiten, TheFrameIsPrintedOnlyWhenItIsSwitchedOn) {
    Datensatz d;
    d.KEN = QStringLiteral("BS-7");
    Aufzeichnungen a;
    auto s = laden(a, anlegen(d));
    const SeitenDruck druck({als("mdiSEITE1", *s)}, QStringLiteral("mdiSEITE1"));
    for (const bool rahmen : {true, false}) {
        // The first argument switches the frame on or off.
        s->KONTEXT(rahmen, true);
        m_blaetter.clear();
        m_dialoge.queuePrinter(true);
        druck.drucken(druck.dialog(), aufzeichnend());
        ASSERT_EQ(m_blaetter.size(), 1);
        const QList<Primitive>& blatt = m_blaetter.first();
        EXPECT_EQ(hatText(blatt, QStringLiteral("Datensatz BS-7")), rahmen);
        EXPECT_EQ(hatText(blatt, QStringLiteral("Projekt TE0000.00")), rahmen);
        // The pictures are there either way, and nothing lies in the margins where the frame was.
        EXPECT_TRUE(hatText(blatt, QStringLiteral("Ohdesche Parameter"))) << rahmen;
        // Without a frame, every line and text must lie between 40 and 180 mm from the top.
        if (!rahmen)
            for (const Primitive& p : blatt)
                if (p.kind == Primitive::Kind::Line || p.kind == Primitive::Kind::Text) {
                    EXPECT_GE(p.y1, 40 - 1e-6) << p.shown.toStdString();
                    EXPECT_LE(p.y1, 180) << p.shown.toStdString();
                }
    }
}

TEST_F(SeitenDruckSeiten, AScrolledCoulombTablePrintsTheRowsOnTheScreenAndTheScreenStaysAsItWas) {
    Datensatz d;
    // The 19 preloading stresses run from 0.05 to 0.95, more than the table shows at once.
    for (int i = 1; i <= 19; ++i)
        d.SIV.push_back(0.05f * i);
    Aufzeichnungen a;
    auto s = laden(a, anlegen(d));
    // The scroll bar is moved to its end and pictures 17 to 19 are redrawn. The assertion then
    // needs EEZ above zero.
    a.balken->setValue(a.balken->maximum());
    s->BILD17();
    s->BILD18();
    s->BILD19();
    ASSERT_GT(s->tabellenObjekt(17)->EEZ(), 0);
    std::array<QStringList, 5> vorher;
    for (int i = 0; i < 5; ++i)
        vorher[i] = signatur(seitDemLoeschen(a.bild(i)));

    const SeitenDruck druck({als("mdiSEITE1", *s)}, QStringLiteral("mdiSEITE1"));
    m_dialoge.queuePrinter(true);
    druck.drucken(druck.dialog(), aufzeichnend());
    ASSERT_EQ(m_blaetter.size(), 1);
    // Table 17's first column on the sheet: the last preloading stress is in view, the first is not.
    const double links = seite::bildfeld(seite::Bildfeld::BILD15).leftMm() + 19;
    bool letzte = false, erste = false;
    for (const Primitive& p : m_blaetter.first())
        if (p.kind == Primitive::Kind::Text && p.x1 >= links + 2.5 && p.x1 < links + 17.5) {
            letzte = letzte || p.shown == QStringLiteral("0,95");
            erste = erste || p.shown == QStringLiteral("0,05");
        }
    // The sheet shows the scrolled rows, with 0,95 visible and 0,05 not.
    EXPECT_TRUE(letzte);
    EXPECT_FALSE(erste);
    // Each of the five picture boxes must look as it did before printing.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(signatur(seitDemLoeschen(a.bild(i))) == vorher[i]) << "picture box " << i;
}

} // namespace
} // namespace talur::test
