/*
 * Keeps the picture box's drawing in a backing image and tracks the resolution it is drawn at.
 * Pixels per millimetre are the logical dpi times the zoom, and the device pixel ratio sets how
 * many image pixels lie behind each widget pixel; when either changes, remeasure() rebuilds the
 * font and its metrics. The image is fitted to the widget's size lazily: when the painter target
 * asks for its device, when the image is read, and on paint and resize events. Fitting ends the
 * open painter first and copies the old drawing onto the new image. A paint event only copies the
 * exposed rectangle out of the image.
 */
#include "platform/draw/PictureBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace talur {

namespace {

// dpi: the logical resolution, which sizes the fonts; ratio: device pixels per logical pixel.
QImage blankImage(QSize pixels, double ratio, double dpi, ColorRef back) {
    // A widget of zero width or height still gets a 1×1 image, so there is always a device to
    // paint on.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Dots per metre are dots per inch divided by 0.0254 metres per inch: 96 dpi gives about 3780.
    // QPainter sizes point fonts from this resolution.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(toQColor(back));
    return image;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The resolution is measured before the first image is made, so that the image gets the
    // screen's pixel ratio from the start.
    measureResolution();
    m_image = blankImage(imageSize(), m_pixelRatio, logicalDpiX(), backColor());
}

PictureBox::~PictureBox() { flush(); }

void PictureBox::measureResolution() {
    // Example: 96 dpi at zoom 2 gives 96 / 25.4 × 2 ≈ 7.56 pixels per millimetre.
    const double perMm = logicalDpiX() / 25.4 * m_zoom;
    const double ratio = devicePixelRatioF();
    // An unchanged resolution keeps the cached font and metrics.
    if (perMm == m_pixelsPerMm && ratio == m_pixelRatio)
        return;
    m_pixelsPerMm = perMm;
    m_pixelRatio = ratio;
    // The fonts are sized from the pixels per millimetre.
    remeasure();
}

void PictureBox::setZoom(double zoom) {
    if (zoom <= 0 || zoom == m_zoom)
        return;
    // What was drawn at the old zoom is ended into the image before the metrics change.
    flush();
    m_zoom = zoom;
    measureResolution();
}

void PictureBox::setBlind(bool blind) {
    flush();
    m_blind = blind;
}

QSize PictureBox::imageSize() const {
    // A blind box's image only carries the resolution its fonts are sized by.
    if (m_blind)
        return QSize(1, 1);
    // Logical size times the device ratio, rounded up; subtracting 1e-9 keeps a product a hair
    // above a whole number from rounding up one pixel too many.
    return QSize(static_cast<int>(std::ceil(width() * m_pixelRatio - 1e-9)),
                 static_cast<int>(std::ceil(height() * m_pixelRatio - 1e-9)));
}

bool PictureBox::event(QEvent* event) {
    switch (event->type()) {
    // A new screen, a new parent or being shown may change the logical dpi or the device pixel
    // ratio.
    case QEvent::ScreenChangeInternal:
    case QEvent::ParentChange:
    case QEvent::Show: measureResolution(); break;
    default: break;
    }
    return QWidget::event(event);
}

QScrollBar* PictureBox::verticalBar() {
    if (!m_verticalBar) {
        m_verticalBar = new QScrollBar(Qt::Vertical, this);
        // The bar is 5 mm wide at the current zoom: at 96 dpi and zoom 1 that is about 19 pixels.
        const int w = static_cast<int>(std::lround(5 * pixelsPerMm()));
        m_verticalBar->setGeometry(width() - w, 0, w, height());
        m_verticalBar->hide();
    }
    return m_verticalBar;
}

QPaintDevice* PictureBox::device() const {
    // fitImage may replace m_image, so the const is cast away; PainterTarget asks for the device
    // when it begins its painter.
    const_cast<PictureBox*>(this)->fitImage();
    return const_cast<QImage*>(&m_image);
}

void PictureBox::fitImage() {
    const QSize pixels = imageSize().expandedTo(QSize(1, 1));
    if (m_image.size() == pixels && m_image.devicePixelRatio() == m_pixelRatio)
        return;
    // The painter still open on the old image must end before that image is replaced.
    flush();
    QImage grown = blankImage(pixels, m_pixelRatio, logicalDpiX(), backColor());
    {
        QPainter p(&grown);
        // The old drawing is kept at the top left: a larger widget keeps all of it, a smaller one
        // crops it.
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

const QImage& PictureBox::image() {
    fitImage();
    flush();
    return m_image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    fitImage();
    flush();
    QPainter p(this);
    const QRectF target(event->rect());
    // The exposed rectangle is in logical pixels and the image in device pixels: at ratio 2 a
    // 10×10 region reads 20×20 image pixels.
    const QRectF source(target.topLeft() * m_pixelRatio, target.size() * m_pixelRatio);
    p.drawImage(target, m_image, source);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    fitImage();
    QWidget::resizeEvent(event);
}

} // namespace talur
