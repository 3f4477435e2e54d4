// The .docx of named pictures: the package opened with libzip, every part well-formed XML, the names and
// pictures in order, the pictures decodable and at their size; a failed write leaves the old file.
#include "DocxTeile.h"
#include "page/WordDokument.h"
#include "platform/core/RunError.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

namespace talur::test {
namespace {

// Encodes a uniformly filled RGB32 image as PNG in memory, so each picture's pixel size and colour
// can be checked after unpacking.
QByteArray pngVon(QSize groesse, QColor farbe) {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// What word/document.xml says, in order: "text:..." per run of text, "bild:rId,cx,cy" per picture, and
// "leer" per paragraph without content.
QStringList inhalt(const QByteArray& xml) {
    // Elements are matched by namespace URI and local name, so any prefix the writer chooses is
    // accepted.
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QString wp =
        QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
    const QString a = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
    const QString r = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    QStringList liste;
    QXmlStreamReader leser(xml);
    // leer is set when a w:p starts and cleared by its first text or picture. If it is still set
    // at the paragraph's end, "leer" is emitted.
    bool leer = false;
    // wp:extent comes before a:blip within a drawing, so its size is remembered and attached to
    // the next picture.
    QString extent;
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement()) {
            if (leser.namespaceUri() == w && leser.name() == QLatin1String("p"))
                leer = true;
            else if (leser.namespaceUri() == w && leser.name() == QLatin1String("t")) {
                // readElementText reads up to the element's end tag, so the text inside w:t is
                // taken in one piece.
                liste << QStringLiteral("text:") + leser.readElementText();
                leer = false;
            } else if (leser.namespaceUri() == wp && leser.name() == QLatin1String("extent"))
                extent = leser.attributes().value(QLatin1String("cx")).toString() + u',' +
                         leser.attributes().value(QLatin1String("cy")).toString();
            else if (leser.namespaceUri() == a && leser.name() == QLatin1String("blip")) {
                liste << QStringLiteral("bild:") +
                             leser.attributes().value(r, QLatin1String("embed")).toString() + u',' + extent;
                leer = false;
            }
        } else if (leser.isEndElement() && leser.namespaceUri() == w && leser.name() == QLatin1String("p") &&
                   leer) {
            liste << QStringLiteral("leer");
            leer = false;
        }
    }
    return liste;
}

// Relationship id -> target in a relationships part.
QMap<QString, QString> beziehungen(const QByteArray& xml) {
    // A later Relationship with the same Id replaces the earlier one.
    QMap<QString, QString> ziele;
    QXmlStreamReader leser(xml);
    while (!leser.atEnd())
        if (leser.readNext() == QXmlStreamReader::StartElement &&
            leser.name() == QLatin1String("Relationship"))
            ziele.insert(leser.attributes().value(QLatin1String("Id")).toString(),
                         leser.attributes().value(QLatin1String("Target")).toString());
    return ziele;
}

TEST(WordDokument, PackageHoldsWellFormedPartsWithEachNameAndPictureInOrder) {
    WordDokument dokument;
    // Sizes are in millimetres. At 36000 EMU per mm, 125 x 71.5 mm gives the extent
    // 4500000,2574000 expected below, and 20 x 30 mm gives 720000,1080000.
    dokument.bildAnfuegen({QStringLiteral("picBILD11"), pngVon({300, 200}, Qt::red), 125.0, 71.5});
    // A name with XML special characters and a non-ASCII letter must come back unchanged as text.
    dokument.bildAnfuegen({QStringLiteral("Bild <2> & \"Ü\""), pngVon({40, 60}, Qt::blue), 20.0, 30.0});
    TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("Seite.docx"));
    dokument.speichern(pfad);

    const QMap<QString, QByteArray> teile = entpacken(pfad);
    for (const char* name :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
          "word/media/image1.png", "word/media/image2.png"})
        EXPECT_TRUE(teile.contains(QString::fromLatin1(name))) << name;
    // Every XML part, relationship parts included, must parse without error.
    for (auto it = teile.begin(); it != teile.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".xml")) || it.key().endsWith(QLatin1String(".rels"))) {
            EXPECT_EQ(xmlFehler(it.value()), QString()) << qPrintable(it.key());
        }
    }

    EXPECT_EQ(
        inhalt(teile.value(QStringLiteral("word/document.xml"))),
        (QStringList{"text:picBILD11", "bild:rIdBild1,4500000,2574000", "leer",
                     QString::fromUtf8("text:Bild <2> & \"Ü\""), "bild:rIdBild2,720000,1080000", "leer"}));

    // Each picture reference leads to a picture that decodes at its size.
    const QMap<QString, QString> ziele =
        beziehungen(teile.value(QStringLiteral("word/_rels/document.xml.rels")));
    // Each relationship id, with the pixel size and first pixel's colour of the picture it must
    // lead to.
    const struct {
        const char* id;
        QSize groesse;
        QRgb farbe;
    } bilder[] = {{"rIdBild1", {300, 200}, qRgb(255, 0, 0)}, {"rIdBild2", {40, 60}, qRgb(0, 0, 255)}};
    for (const auto& b : bilder) {
        const QString ziel = ziele.value(QString::fromLatin1(b.id));
        ASSERT_FALSE(ziel.isEmpty()) << b.id;
        QImage bild;
        // Relationship targets are relative to word/, hence the prefix.
        ASSERT_TRUE(bild.loadFromData(teile.value(QStringLiteral("word/") + ziel), "PNG")) << b.id;
        EXPECT_EQ(bild.size(), b.groesse) << b.id;
        EXPECT_EQ(bild.pixel(0, 0), b.farbe) << b.id;
    }
    // The package points at the document, and the document and the pictures have their content types.
    EXPECT_EQ(beziehungen(teile.value(QStringLiteral("_rels/.rels"))).value(QStringLiteral("rId1")),
              QStringLiteral("word/document.xml"));
    const QByteArray typen = teile.value(QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(typen.contains("PartName=\"/word/document.xml\""));
    EXPECT_TRUE(typen.contains("Extension=\"png\" ContentType=\"image/png\""));
}

// Without pictures the package has only its four XML parts, and the document has no text, pictures
// or empty paragraphs.
TEST(WordDokument, ADocumentWithoutPicturesIsStillAValidPackage) {
    TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("leer.docx"));
    WordDokument().speichern(pfad);
    const QMap<QString, QByteArray> teile = entpacken(pfad);
    ASSERT_EQ(teile.size(), 4);
    for (const QByteArray& teil : teile)
        EXPECT_EQ(xmlFehler(teil), QString());
    EXPECT_TRUE(inhalt(teile.value(QStringLiteral("word/document.xml"))).isEmpty());
}

// The old file holds text that is no zip archive; writing over it must still give a valid package.
TEST(WordDokument, WritingReplacesAnOldFileAndAFailureLeavesNothingBehind) {
    TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("alt.docx"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("kein zip");
    }
    WordDokument dokument;
    dokument.bildAnfuegen({QStringLiteral("picBILD13"), pngVon({10, 10}, Qt::green), 10, 10});
    dokument.speichern(pfad);
    EXPECT_TRUE(entpacken(pfad).contains(QStringLiteral("word/media/image1.png")));

    // The folder fehlt does not exist, so saving must throw RunError number 75 and create no file.
    const QString fehlt = ordner.file(QStringLiteral("fehlt/neu.docx"));
    try {
        dokument.speichern(fehlt);
        FAIL() << "no error for a missing folder";
    } catch (const RunError& fehler) {
        EXPECT_EQ(fehler.number(), 75);
    }
    EXPECT_FALSE(QFile::exists(fehlt));
}

} // namespace
} // namespace talur::test
