// The printed page written to a file without a window: formats, a record without graphic settings,
// and the refusals.
#include "page/SeitenDatei.h"
#include "page/SeitenFixture.h"
#include "platform/core/RunError.h"
#include "records/Scherversuche.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace talur::test {
namespace {

// Fixture for rendering a record's sheet straight to a file.
class SeitenDatei : public SeitenTest {};

TEST_F(SeitenDatei, WritesPdfPngAndSvgOfTheSheet) {
    Datensatz d;
    d.SIV = {0.2f, 0.5f};
    const int32_t id = anlegen(d);
    // The output format follows the file extension. Each file must exist and be larger than 1000
    // bytes.
    for (const char* name : {"seite.pdf", "seite.png", "seite.svg"}) {
        const QString pfad = m_ordner.file(QString::fromLatin1(name));
        renderPage(m_kontext, id, pfad);
        ASSERT_TRUE(QFileInfo::exists(pfad)) << name;
        EXPECT_GT(QFileInfo(pfad).size(), 1000) << name;
    }
    QFile pdf(m_ordner.file(QStringLiteral("seite.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // A4 landscape at 150 dpi.
    const QImage png(m_ordner.file(QStringLiteral("seite.png")));
    // At 150 dpi, 297 mm is 297 / 25.4 · 150 ≈ 1753.9 px and 210 mm is ≈ 1240.2 px, each checked
    // to within 1 px.
    EXPECT_NEAR(png.width(), 297 / 25.4 * 150, 1);
    EXPECT_NEAR(png.height(), 210 / 25.4 * 150, 1);
    QFile svg(m_ordner.file(QStringLiteral("seite.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // The SVG keeps page 1's title as text that can be searched.
    EXPECT_TRUE(text.contains("Kompressionskurven"));
    EXPECT_TRUE(m_dialoge.transcript().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(SeitenDatei, TheSecondPageOfARecordWithShearTests) {
    const int32_t id = anlegen(Datensatz{});
    scherpunkteTabelleAnlegen(m_kontext.cnnX);
    // Each row supplies NR, SIG, TAU and ART for three peak points of the record. Shear tests
    // alone are enough for a second page.
    for (const char* zeile : {"0, 0.1, 0.07, 0", "1, 0.2, 0.12, 0", "2, 0.4, 0.21, 0"})
        ausfuehren(QStringLiteral("INSERT INTO V2 (ID, NR, SIG, TAU, ART) VALUES (%1, %2)").arg(id).arg(QLatin1String(zeile)));
    SeitenDateiOptionen optionen;
    // Page 2 is asked for explicitly, so page 1's title must not appear in the file.
    optionen.seite = 2;
    const QString pfad = m_ordner.file(QStringLiteral("zwei.svg"));
    renderPage(m_kontext, id, pfad, optionen);
    QFile svg(pfad);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("Scherversuche"));
    EXPECT_TRUE(text.contains("Seite 2/2"));
    EXPECT_FALSE(text.contains("Kompressionskurven"));
    EXPECT_TRUE(m_dialoge.transcript().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(SeitenDatei, RecordWithoutSettingsIsDrawnWithTheDefaults) {
    Datensatz d;
    d.SIV = {0.3f};
    // Without evaluation settings, rendering must fill in default graphic settings. The checks
    // read them from G0.
    d.a1.reset(); // never evaluated
    const int32_t id = anlegen(d);
    renderPage(m_kontext, id, m_ordner.file(QStringLiteral("neu.png")));
    EXPECT_EQ(g0(id, 11, "RL"), 10);
    EXPECT_EQ(g0(id, 12, "RO"), 9.5);
    EXPECT_EQ(g0(id, 12, "MYMX"), 1);
    // Rendering writes G0 but adds no row to A1.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM A1")), 0); // the evaluation state is left alone

    // Stored settings of an evaluated record are kept.
    ausfuehren(QStringLiteral("UPDATE G0 SET RL=18 WHERE ID=%1").arg(id));
    renderPage(m_kontext, id, m_ordner.file(QStringLiteral("wieder.png")));
    EXPECT_EQ(g0(id, 11, "RL"), 18);
}

TEST_F(SeitenDatei, RefusesUnknownFormatsAndMissingRecords) {
    const int32_t id = anlegen(Datensatz{});
    struct Fall {
        int32_t datensatz;
        const char* datei;
        int fehler;
        int seite = 1;
    } faelle[] = {{id, "seite.bmp", err::InvalidCall},
                  {id, "seite", err::InvalidCall},
                  {id + 7, "seite.pdf", err::FileNotFound},
                  // No test data: no second page.
                  {id, "zwei.pdf", err::SubscriptOutOfRange, 2},
                  {id, "null.png", err::SubscriptOutOfRange, 0}};
    // Each case must throw a RunError with its number and must leave no file behind, not even a
    // partial one. The id id + 7 was never created, and page 0 and page 2 are both out of range
    // for this record.
    for (const Fall& f : faelle) {
        const QString pfad = m_ordner.file(QString::fromLatin1(f.datei));
        try {
            SeitenDateiOptionen optionen;
            optionen.seite = f.seite;
            renderPage(m_kontext, f.datensatz, pfad, optionen);
            ADD_FAILURE() << f.datei << " was accepted";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), f.fehler) << f.datei;
        }
        EXPECT_FALSE(QFileInfo::exists(pfad)) << f.datei;
    }
    // A target folder that does not exist is refused with PathFileAccess.
    try {
        renderPage(m_kontext, id, m_ordner.file(QStringLiteral("fehlt/seite.png")));
        ADD_FAILURE() << "a missing folder was accepted";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
    }
}

} // namespace
} // namespace talur::test
