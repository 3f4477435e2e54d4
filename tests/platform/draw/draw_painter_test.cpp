// The painting targets: image, PDF/printer, SVG and the picture box. Checked on the pixels they produce.
#include "platform/draw/ImageTarget.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PrinterTarget.h"
#include "platform/draw/SvgTarget.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>

namespace talur {
namespace {

// 254 dpi is 10 pixels per millimetre, so a pixel index divided by 10 gives millimetres throughout
// these tests.
constexpr double kDpi = 254.0; // 10 pixels per millimetre

// A pixel counts as dark when its grey value is below 128. Anti-aliased edges can fall on either
// side.
bool dark(QRgb c) { return qGray(c) < 128; }

// Bounding box of the dark pixels, in millimetres.
QRectF darkBox(const QImage& image) {
    // Starts with an inverted box so that the first dark pixel sets all four edges.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Without any dark pixel the box is empty, which the blind-box test relies on.
    if (right < 0)
        return {};
    // Pixel columns left to right inclusive, divided by 10. For example, pixels 100 to 149 give
    // left 10 mm and width 5 mm.
    return QRectF(left / 10.0, top / 10.0, (right - left + 1) / 10.0, (bottom - top + 1) / 10.0);
}

// Only the size is set, so every other field keeps its FontSpec default.
FontSpec arial(double size) {
    FontSpec f;
    f.size = size;
    return f;
}

TEST(DrawImage, MillimetreScaleAndPixelSize) {
    ImageTarget t(40, 30, kDpi);
    // 40 mm at 10 pixels per mm gives 400 pixels.
    EXPECT_EQ(t.pixelWidth(), 400);
    EXPECT_EQ(t.pixelHeight(), 300);
    EXPECT_DOUBLE_EQ(t.scaleWidth(), 40);
    // One millimetre is 56.7 twips, so 40 mm is 2268 twips.
    EXPECT_NEAR(t.twipsWidth(), 40 * 56.7, 1e-9);
    EXPECT_EQ(t.image().width(), 400);
    EXPECT_EQ(t.kind(), TargetKind::Other);
}

TEST(DrawImage, LinesLandWhereTheScaleSays) {
    ImageTarget t(40, 30, kDpi);
    // Colours here are 0xBBGGRR values, so 0x0000FF is red.
    t.setForeColor(0x0000FF); // red
    t.line(5, 10, 35, 10);
    const QImage& img = t.image();
    // Pixel (200, 100) lies at x 20 mm and y 10 mm, on the line.
    const QColor on(img.pixel(200, 100));
    EXPECT_GT(on.red() - on.green(), 100); // red, on the row at 10 mm (smoothed over its edge)
    EXPECT_EQ(QColor(img.pixel(200, 120)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(20, 100)), QColor(Qt::white)); // before the start
    // A user scale: the unit square fills the picture, y upward.
    ImageTarget u(40, 30, kDpi);
    // Left 0, top 1, width 1, height -1: y runs upward. The line at x 0.5 from 0 to 1 crosses
    // pixel (200, 150), the centre of the image.
    u.setScale(0, 1, 1, -1);
    u.line(0.5, 0, 0.5, 1);
    EXPECT_TRUE(dark(u.image().pixel(200, 150)));
    EXPECT_DOUBLE_EQ(u.scaleWidth(), 1);
}

TEST(DrawImage, TextHangsFromItsCurrentPosition) {
    ImageTarget t(60, 30, kDpi);
    t.setFont(arial(20));
    t.setCurrentX(10);
    t.setCurrentY(10);
    // Width and height are measured before printing, because print moves the current x.
    const double w = t.textWidth(QStringLiteral("HgH"));
    const double h = t.textHeight(QStringLiteral("HgH"));
    t.print(QStringLiteral("HgH"));
    EXPECT_NEAR(t.currentX(), 10 + w, 1e-9);
    const QRectF box = darkBox(t.image());
    EXPECT_GE(box.top(), 10 - 0.1);
    EXPECT_LE(box.bottom(), 10 + h + 0.1);
    EXPECT_GT(box.height(), 0.6 * h); // the glyphs fill most of the cell
    // 20 points is 20 × 25.4 / 72 ≈ 7.06 mm, and the cell is about 1.15 times that, ≈ 8.1 mm.
    EXPECT_NEAR(h, 20 * 25.4 / 72 * 1.15, 0.25); // Liberation Sans: the height of a 20-point cell
    EXPECT_GE(box.left(), 10 - 0.1);
    EXPECT_LE(box.right(), 10 + w + 0.1);
}

TEST(DrawImage, RotatedTextKeepsItsHeightAndReadsUpward) {
    ImageTarget flat(60, 60, kDpi);
    flat.setFont(arial(16));
    flat.setCurrentX(10);
    flat.setCurrentY(30);
    flat.print(QStringLiteral("HHHH"));
    const QRectF a = darkBox(flat.image());

    ImageTarget up(60, 60, kDpi);
    up.setFont(arial(16));
    up.setCurrentX(20);
    up.setCurrentY(50);
    // A 90° turn swaps the box's width and height, and the text runs upward from the current
    // point.
    up.print(QStringLiteral("HHHH"), 90);
    const QRectF b = darkBox(up.image());
    EXPECT_NEAR(b.width(), a.height(), 0.2);
    EXPECT_NEAR(b.height(), a.width(), 0.2);
    EXPECT_GE(b.left(), 20 - 0.1);             // the text's top faces left, so the glyphs lie right of x
    EXPECT_LE(b.bottom(), 50 + 0.1);           // and run upward from y
    // After rotated printing, current y moves up by the text width instead of current x moving
    // right.
    EXPECT_NEAR(up.currentY(), 50 - up.textWidth(QStringLiteral("HHHH")), 1e-9);
}

TEST(DrawImage, SymbolFontDrawsGreek) {
    ImageTarget sym(30, 20, kDpi);
    FontSpec f = arial(20);
    // A font named Symbol maps Latin letters to Greek ones: D to Δ and s to σ.
    f.name = QStringLiteral("Symbol");
    sym.setFont(f);
    ImageTarget greek(30, 20, kDpi);
    greek.setFont(arial(20));
    ImageTarget latin(30, 20, kDpi);
    latin.setFont(arial(20));
    EXPECT_DOUBLE_EQ(sym.textWidth(QStringLiteral("D")), greek.textWidth(QString::fromUtf8("Δ")));
    for (ImageTarget* t : {&sym, &greek, &latin}) {
        t->setCurrentX(5);
        t->setCurrentY(5);
    }
    sym.print(QStringLiteral("Ds"));
    greek.print(QString::fromUtf8("Δσ"));
    latin.print(QStringLiteral("Ds"));
    // The pixels must match the directly drawn Greek text exactly and differ from the Latin
    // rendering.
    EXPECT_EQ(sym.image(), greek.image());
    EXPECT_NE(sym.image(), latin.image());
}

TEST(DrawImage, FillStylesClipAndClear) {
    ImageTarget t(40, 30, kDpi);
    t.setForeColor(0);
    t.circle(10, 10, 3); // transparent fill by default
    // The circle's centre, pixel (100, 100), stays light because the fill is transparent.
    EXPECT_FALSE(dark(t.image().pixel(100, 100)));
    t.setFillStyle(0);
    // With fill style 0 the circle is filled. 0xFF0000 is blue in BGR order.
    t.setFillColor(0xFF0000); // blue
    t.circle(30, 10, 3);
    EXPECT_EQ(QColor(t.image().pixel(300, 100)), QColor(0, 0, 255));
    t.filledBox(2, 20, 6, 25, 0x00FF00);
    EXPECT_EQ(QColor(t.image().pixel(40, 220)), QColor(0, 255, 0));
    // Only the part of the line right of 20 mm shows: pixel x 100 (10 mm) stays light and x 300
    // (30 mm) turns dark.
    t.setClip(20, 15, 40, 30);
    t.line(0, 22, 40, 22);
    EXPECT_FALSE(dark(t.image().pixel(100, 220)));
    EXPECT_TRUE(dark(t.image().pixel(300, 220)));
    t.clearClip();
    t.setBackColor(0x00FFFF); // yellow
    t.clear();
    EXPECT_EQ(QColor(t.image().pixel(300, 220)), QColor(255, 255, 0));
    // Clearing also resets the current position.
    EXPECT_EQ(t.currentX(), 0);
}

TEST(DrawImage, PenWidthAndStyle) {
    ImageTarget t(40, 30, kDpi);
    t.setDrawWidth(9);
    t.line(5, 10, 35, 10);
    // The 9-wide pen still covers a pixel 4 rows below the line's centre row.
    EXPECT_TRUE(dark(t.image().pixel(200, 104)));
    t.setDrawWidth(1);
    // Style 5 draws nothing, so the line leaves its row white.
    t.setDrawStyle(5); // transparent pen
    t.line(5, 20, 35, 20);
    EXPECT_FALSE(dark(t.image().pixel(200, 200)));
}

TEST(DrawPdf, WritesAnA4LandscapeDocumentAndKillsOne) {
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("seite.pdf"));
    {
        // A PDF target at 300 dpi takes A4 landscape: 297 × 210 mm.
        PrinterTarget pdf(path, 300);
        EXPECT_EQ(pdf.kind(), TargetKind::Printer);
        EXPECT_DOUBLE_EQ(pdf.scaleWidth(), 297);
        EXPECT_DOUBLE_EQ(pdf.scaleHeight(), 210);
        EXPECT_NEAR(pdf.twipsWidth(), 297 * 56.7, 1e-9);
        // 297 × 300 / 25.4 ≈ 3507.9, rounded to 3508 pixels.
        EXPECT_EQ(pdf.pixelWidth(), static_cast<int>(std::lround(297 * 300 / 25.4)));
        pdf.line(10, 10, 100, 100);
        pdf.setCurrentX(20);
        pdf.setCurrentY(20);
        pdf.print(QStringLiteral("Seite 1"));
        pdf.newPage();
        pdf.line(10, 10, 100, 10);
        pdf.endDoc();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // newPage gives a second page, so the page tree counts 2.
    EXPECT_TRUE(data.contains("/Count 2"));
    // 297 mm is about 841.9 points, which starts the media box width at 842.
    EXPECT_TRUE(data.contains("/MediaBox [0 0 842")); // landscape: 297 mm wide in points

    const QString killed = folder.file(QStringLiteral("weg.pdf"));
    PrinterTarget gone(killed);
    gone.line(0, 0, 10, 10);
    // killDoc discards the document and leaves no file at its path.
    gone.killDoc();
    EXPECT_FALSE(QFile::exists(killed));
}

TEST(DrawSvg, WritesTheDrawingAsSvg) {
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("bild.svg"));
    {
        SvgTarget svg(path, 80, 60);
        EXPECT_DOUBLE_EQ(svg.scaleWidth(), 80);
        svg.line(0, 0, 80, 60);
        svg.setCurrentX(10);
        svg.setCurrentY(10);
        svg.print(QStringLiteral("Text"));
        svg.finish();
        svg.line(0, 0, 1, 1); // after the end: ignored
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.contains("<svg"));
    EXPECT_TRUE(data.contains(">Text<"));
    // Reads the number after `width="` (7 characters) up to "mm" and expects the 80 mm the target
    // was made with.
    const int at = data.indexOf("width=\"");
    ASSERT_GE(at, 0);
    EXPECT_NEAR(data.mid(at + 7, data.indexOf("mm", at) - at - 7).toDouble(), 80.0, 0.2);
}

TEST(DrawPictureBox, KeepsItsDrawingAcrossRepaintsAndResizes) {
    PictureBox pic;
    pic.setObjectName(QStringLiteral("picBILD11"));
    pic.setTag(QStringLiteral("11"));
    pic.resize(200, 100);
    EXPECT_EQ(pic.kind(), TargetKind::PictureBox);
    EXPECT_EQ(pic.name(), QStringLiteral("picBILD11"));
    EXPECT_EQ(pic.tag(), QStringLiteral("11"));
    // Pixels per millimetre from the widget's logical dpi. At 96 dpi that is about 3.78, so 200
    // pixels are about 52.9 mm.
    const double ppmm = pic.logicalDpiX() / 25.4;
    EXPECT_NEAR(pic.scaleWidth(), 200 / ppmm, 1e-9);
    EXPECT_EQ(pic.pixelWidth(), 200);
    EXPECT_NEAR(pic.twipsWidth(), 200 / ppmm * 56.7, 1e-6);

    pic.setForeColor(0x0000FF);
    pic.filledBox(1, 1, 5, 5);
    // 3 mm lies inside the box from 1 to 5 mm, converted to pixels.
    const int px = static_cast<int>(3 * ppmm);
    EXPECT_EQ(QColor(pic.grab().toImage().pixel(px, px)), QColor(255, 0, 0));
    // After growing, both the backing image and the widget's grab still show the box.
    pic.resize(300, 150); // growing keeps what was drawn
    EXPECT_EQ(QColor(pic.image().pixel(px, px)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(pic.grab().toImage().pixel(px, px)), QColor(255, 0, 0));
    EXPECT_EQ(pic.image().width(), 300);
    pic.clear();
    EXPECT_EQ(QColor(pic.image().pixel(px, px)), QColor(Qt::white));
}

TEST(DrawPictureBox, CarriesAVerticalScrollBarInsideItsRightEdge) {
    PictureBox pic;
    pic.resize(200, 100);
    // No bar exists yet. The first verticalBar call creates it, and later calls return the same
    // one.
    EXPECT_FALSE(pic.hasVerticalBar());
    QScrollBar* bar = pic.verticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, pic.verticalBar());
    EXPECT_EQ(bar->parentWidget(), &pic);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_TRUE(bar->isHidden());
    // The bar's right edge is the box's last pixel column, 199 of 200.
    EXPECT_EQ(bar->geometry().right(), 199);
}

TEST(DrawPictureBox, ZoomKeepsTheMillimetresAndDrawsAtTheZoomedSize) {
    PictureBox pic;
    pic.resize(400, 200);
    const double ppmm = pic.logicalDpiX() / 25.4;
    pic.setFont(arial(12));
    const double hoehe = pic.textHeight(QStringLiteral("Xg"));
    const double breite = pic.textWidth(QStringLiteral("Probe"));
    pic.setZoom(2.0);
    // At zoom 2 a millimetre takes twice the pixels, so the width in mm halves while the pixel
    // width stays 400.
    EXPECT_NEAR(pic.scaleWidth(), 400 / (2 * ppmm), 1e-9);
    EXPECT_EQ(pic.pixelWidth(), 400);
    // Text keeps its size in millimetres: the font grows with the zoom.
    EXPECT_NEAR(pic.textHeight(QStringLiteral("Xg")), hoehe, 0.1 * hoehe);
    EXPECT_NEAR(pic.textWidth(QStringLiteral("Probe")), breite, 0.1 * breite);
    pic.setForeColor(0x0000FF);
    pic.filledBox(10, 10, 20, 20);
    // The box spans 10 to 20 mm. At zoom 2, 15 mm maps to pixel 15 × 2 × ppmm inside it and 25 mm
    // to a pixel outside it.
    const int innen = static_cast<int>(15 * 2 * ppmm);
    const int aussen = static_cast<int>(25 * 2 * ppmm);
    EXPECT_EQ(QColor(pic.image().pixel(innen, innen)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(pic.image().pixel(aussen, innen)), QColor(Qt::white));
}

// A page that only goes to a file lays out its screen boxes without painting them.
TEST(DrawPictureBox, ABlindBoxMeasuresAsAShownOneAndPaintsNothing) {
    PictureBox shown;
    PictureBox blind;
    for (PictureBox* pic : {&shown, &blind}) {
        pic->resize(400, 200);
        pic->setFont(arial(10));
    }
    // A blind box keeps every measurement and moves the position on print, but paints nothing into
    // its image.
    blind.setBlind(true);
    const QString text = QStringLiteral("Kompressionskurven σ′");
    EXPECT_EQ(blind.pixelWidth(), shown.pixelWidth());
    EXPECT_DOUBLE_EQ(blind.scaleWidth(), shown.scaleWidth());
    EXPECT_DOUBLE_EQ(blind.textWidth(text), shown.textWidth(text));
    EXPECT_DOUBLE_EQ(blind.textHeight(text), shown.textHeight(text));
    for (PictureBox* pic : {&shown, &blind}) {
        pic->setForeColor(0x000000);
        pic->filledBox(5, 5, 20, 20);
        pic->setCurrentX(30);
        pic->setCurrentY(5);
        pic->print(text);
    }
    EXPECT_DOUBLE_EQ(blind.currentX(), shown.currentX()); // the text moved the position alike
    EXPECT_FALSE(darkBox(shown.image()).isEmpty());
    EXPECT_TRUE(darkBox(blind.image()).isEmpty());

    // Seen again, it paints as any box.
    blind.setBlind(false);
    // After setBlind(false) the box paints again into an image of the same size as the shown one.
    blind.filledBox(5, 5, 20, 20);
    EXPECT_EQ(blind.image().size(), shown.image().size());
    EXPECT_FALSE(darkBox(blind.image()).isEmpty());
}

// Widths are remembered per font: every change of font or scale is measured anew.
TEST(DrawImage, TextIsMeasuredInTheFontSetLast) {
    ImageTarget image(100, 50, kDpi);
    const QString text = QStringLiteral("Probe 12,5");
    image.setFont(arial(10));
    const double regular = image.textWidth(text);
    FontSpec bold = arial(10);
    bold.bold = true;
    image.setFont(bold);
    const double fett = image.textWidth(text);
    EXPECT_GT(fett, regular);
    image.setFont(arial(20));
    // 20 points measures about twice 10 points; 5 % room allows for hinting.
    EXPECT_NEAR(image.textWidth(text), 2 * regular, 0.05 * regular); // hinting keeps it from exactly twice
    image.setFont(arial(10));
    // Returning to the first font gives exactly the first width again.
    EXPECT_DOUBLE_EQ(image.textWidth(text), regular);
    image.setFont(arial(10)); // the same font again
    EXPECT_DOUBLE_EQ(image.textWidth(text), regular);
    // The width follows the scale the text is measured in.
    image.setScale(0, 0, 200, 100);
    EXPECT_NEAR(image.textWidth(text), 2 * regular, 1e-9);
}

// Run by the next test in a process of its own whose screen has a device pixel ratio of 2.
TEST(DrawPictureBoxScaledScreen, BackingImageHasTheScreensPixels) {
    // Skipped in a normal run. It takes effect only in the child process that the last test starts
    // with a scale factor of 2.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QStringLiteral("2"))
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    PictureBox pic;
    pic.resize(200, 100);
    pic.show();
    ASSERT_EQ(pic.devicePixelRatioF(), 2.0);
    const double ppmm = pic.logicalDpiX() / 25.4;
    EXPECT_NEAR(pic.scaleWidth(), 200 / ppmm, 1e-9);
    EXPECT_EQ(pic.pixelWidth(), 200);
    pic.setForeColor(0x0000FF);
    pic.filledBox(1, 1, 5, 5);
    const QImage& bild = pic.image();
    // 200 × 100 logical pixels at a ratio of 2 need a 400 × 200 image.
    EXPECT_EQ(bild.size(), QSize(400, 200));
    EXPECT_EQ(bild.devicePixelRatio(), 2.0);
    // The box lands at its millimetres in device pixels, with a crisp edge: no half-tone column between
    // the filled and the blank pixels, as a stretched 1× image would have.
    const int innen = static_cast<int>(3 * ppmm * 2);
    EXPECT_EQ(QColor(bild.pixel(innen, innen)), QColor(255, 0, 0));
    const int rand = static_cast<int>(std::lround(5 * ppmm * 2));
    int halbtoene = 0;
    // Checks seven pixels around the box's right edge at 5 mm. At most one of them may be neither
    // red nor white.
    for (int x = rand - 3; x <= rand + 3; ++x) {
        const QColor c(bild.pixel(x, innen));
        if (c != QColor(255, 0, 0) && c != QColor(Qt::white))
            ++halbtoene;
    }
    EXPECT_LE(halbtoene, 1);
    // The window shows the image pixel for pixel.
    const QImage gezeigt = pic.grab().toImage();
    // The grab also has device-pixel size and shows the box red at the same point.
    EXPECT_EQ(gezeigt.size(), QSize(400, 200));
    EXPECT_EQ(QColor(gezeigt.pixel(innen, innen)), QColor(255, 0, 0));
}

TEST(DrawPictureBox, BackingImageTakesTheDevicePixelRatio) {
    // Starts this test binary again with a scale factor of 2 on the offscreen platform, running
    // only the scaled-screen test.
    QProcess lauf;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=DrawPictureBoxScaledScreen.*")});
    // Waits up to 60 s for the child to finish.
    ASSERT_TRUE(lauf.waitForFinished(60000));
    const QString ausgabe = QString::fromLocal8Bit(lauf.readAll());
    EXPECT_EQ(lauf.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();
    // The child's skip would still exit with 0, so its output must report one passed test and no
    // skip.
    EXPECT_FALSE(ausgabe.contains(QStringLiteral("SKIPPED"))) << ausgabe.toStdString();
}

} // namespace
} // namespace talur
