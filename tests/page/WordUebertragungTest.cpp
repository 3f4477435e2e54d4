// The output page as a Word document: the pictures titled as the page names them, drawn at print quality
// at their size on the page, showing what the page shows, and the package still well-formed.
#include "DocxTeile.h"
#include "page/WordUebertragung.h"
#include "page/SeitenFixture.h"
#include "page/SeitenLayout.h"
#include "page/mdiSEITE1.h"
#include "platform/draw/PictureBox.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QScrollBar>
#include <QXmlStreamReader>
#include <cmath>
#include <zip.h>

namespace talur::test {
namespace {

// EMU per inch in Office Open XML; at 300 dpi, 914400 EMU correspond to 300 pixels.
constexpr double kEmuProZoll = 914400.0;

// One picture of word/document.xml: the caption before it, its size in EMU and the part it shows.
struct Bild {
    QString titel;
    qint64 cx = 0, cy = 0;
    QString teil;
};

// Relationship targets get the word/ prefix here so they index the unpacked parts directly.
// Elements are matched by local name only.
QList<Bild> bilderIn(const QMap<QString, QByteArray>& teile) {
    QMap<QString, QString> ziele;
    QXmlStreamReader rels(teile.value(QStringLiteral("word/_rels/document.xml.rels")));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship"))
            ziele.insert(rels.attributes().value(QLatin1String("Id")).toString(),
                         QStringLiteral("word/") +
                             rels.attributes().value(QLatin1String("Target")).toString());
    QList<Bild> bilder;
    QString text;
    Bild bild;
    QXmlStreamReader leser(teile.value(QStringLiteral("word/document.xml")));
    while (!leser.atEnd()) {
        if (leser.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The last w:t before a picture becomes its title.
        if (leser.name() == QLatin1String("t"))
            text = leser.readElementText();
        else if (leser.name() == QLatin1String("extent")) {
            // Each extent starts a new picture carrying the most recent text. Its part is filled
            // in when the following blip is read, and only then is the picture appended.
            bild = Bild{text,
                        leser.attributes().value(QLatin1String("cx")).toLongLong(),
                        leser.attributes().value(QLatin1String("cy")).toLongLong(),
                        {}};
        } else if (leser.name() == QLatin1String("blip")) {
            const QString id = leser.attributes()
                                   .value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/"
                                                         "2006/relationships"),
                                          QLatin1String("embed"))
                                   .toString();
            bild.teil = ziele.value(id);
            bilder << bild;
        }
    }
    return bilder;
}

// The drawn part of a picture (its dark pixels) in millimetres from its top-left corner.
QRectF tinteMm(const QImage& bild, double pixelProMm) {
    // Dark means a grey value below 100 of 255. The box spans from the first to the last dark
    // pixel in each direction. An image without dark pixels gives an empty rectangle.
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    int links = grau.width(), oben = grau.height(), rechts = -1, unten = -1;
    for (int y = 0; y < grau.height(); ++y) {
        const uchar* zeile = grau.constScanLine(y);
        for (int x = 0; x < grau.width(); ++x)
            if (zeile[x] < 100) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    }
    if (rechts < 0)
        return {};
    return QRectF(links / pixelProMm, oben / pixelProMm, (rechts - links) / pixelProMm,
                  (unten - oben) / pixelProMm);
}

class WordSeite : public SeitenTest {
protected:
    // One record with 19 SIV values, 0.05 to 0.95, is stored before the window loads, so every box
    // has something to draw.
    void SetUp() override {
        SeitenTest::SetUp();
        Datensatz d;
        for (int i = 1; i <= 19; ++i)
            d.SIV.push_back(0.05f * i);
        anlegen(d);
        m_fenster = std::make_unique<mdiSEITE1>(m_kontext);
        m_fenster->resize(1200, 800);
        m_fenster->laden();
    }

    // Writes the window's document into the test folder and returns its parts by name.
    QMap<QString, QByteArray> uebertragen() {
        const QString pfad = m_ordner.file(QStringLiteral("Seite.docx"));
        wordDokument(*m_fenster).speichern(pfad);
        return entpacken(pfad);
    }

    std::unique_ptr<mdiSEITE1> m_fenster;
};

TEST_F(WordSeite, PicturesCarryThePageTitlesAtPrintQualityAndTheirSizeOnThePage) {
    const QMap<QString, QByteArray> teile = uebertragen();
    ASSERT_FALSE(teile.isEmpty());
    for (auto it = teile.begin(); it != teile.end(); ++it) {
        // PNG parts are skipped; every other part must parse as XML.
        if (!it.key().endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(xmlFehler(it.value()), QString()) << qPrintable(it.key());
        }
    }

    const QList<Bild> bilder = bilderIn(teile);
    QStringList titel;
    for (const Bild& b : bilder)
        titel << b.titel;
    EXPECT_EQ(titel, (QStringList{"Kompressionskurven", "Mohrsche Bruchkurven",
                                  "Ohdesche Parameter, Bezugswerte", "Mohrsche Scherparameter, Bezugswerte",
                                  "Coulombsche Scherparameter, Spannungsgrenzen"}));
    ASSERT_EQ(bilder.size(), seite::kBildfelder);
    for (int k = 0; k < bilder.size(); ++k) {
        const Bild& b = bilder[k];
        SCOPED_TRACE(b.titel.toStdString());
        // As large as the box on the page.
        const seite::BildRechteck& feld = seite::bildfelder()[size_t(k)];
        // At 36000 EMU per millimetre, a field 125 mm wide must be 4500000 EMU.
        EXPECT_EQ(b.cx, std::llround(feld.widthMm() * 36000));
        EXPECT_EQ(b.cy, std::llround(feld.heightMm() * 36000));
        QImage png;
        ASSERT_TRUE(png.loadFromData(teile.value(b.teil), "PNG")) << qPrintable(b.teil);
        // At 300 dpi, 4500000 EMU / 914400 * 300 gives about 1476 px; rounding may cost one pixel.
        EXPECT_NEAR(png.width(), b.cx / kEmuProZoll * 300.0, 1.0);
        EXPECT_NEAR(png.height(), b.cy / kEmuProZoll * 300.0, 1.0);
        // 300 dpi is about 11811 dots per metre.
        EXPECT_NEAR(png.dotsPerMeterX(), 300.0 / 0.0254, 2.0);

        // The same drawing as the screen's box, in the same place: a crop beside the box would move it by
        // 10 mm or more. (The printed Coulomb table ends a little above the screen's.)
        PictureBox* box = m_fenster->bildfeld(k);
        // Screen pixels per mm come from the box image's width over the field's width, so both
        // rectangles are in millimetres.
        const QRectF amSchirm = tinteMm(box->image(), box->image().width() / feld.widthMm());
        const QRectF imDokument = tinteMm(png, 300.0 / 25.4);
        ASSERT_FALSE(imDokument.isEmpty());
        EXPECT_NEAR(imDokument.left(), amSchirm.left(), 2.5);
        EXPECT_NEAR(imDokument.top(), amSchirm.top(), 2.5);
        EXPECT_NEAR(imDokument.right(), amSchirm.right(), 2.5);
        EXPECT_NEAR(imDokument.bottom(), amSchirm.bottom(), 2.5);
    }
    // No message box may have appeared while loading or writing.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('\n').toStdString();
}

TEST_F(WordSeite, HiddenBoxesAreLeftOutAndTheCoulombTableShowsTheRowsInView) {
    // The number of pictures and the Coulomb table's picture.
    auto coulomb = [this] {
        // Writes and unpacks the document on each call, so the result reflects the window's state
        // at that moment.
        const QMap<QString, QByteArray> teile = uebertragen();
        const QList<Bild> bilder = bilderIn(teile);
        QByteArray png;
        for (const Bild& b : bilder)
            if (b.titel.startsWith(QLatin1String("Coulombsche")))
                png = teile.value(b.teil);
        return std::pair{bilder.size(), png};
    };
    const auto [alle, oben] = coulomb();
    EXPECT_EQ(alle, 5);
    // Scrolling the Coulomb table to its end and hiding one box must drop one picture and change
    // the table's image.
    m_fenster->vscBILD15()->setValue(m_fenster->vscBILD15()->maximum());
    m_fenster->picBILD13()->hide();
    const auto [sichtbar, unten] = coulomb();
    EXPECT_EQ(sichtbar, 4);
    ASSERT_FALSE(oben.isEmpty());
    ASSERT_FALSE(unten.isEmpty());
    EXPECT_NE(oben, unten);
}

} // namespace
} // namespace talur::test
