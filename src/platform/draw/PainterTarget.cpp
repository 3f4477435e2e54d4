/*
 * Implements DrawTarget's drawing on a QPainter over the paint device that device() returns.
 * toDevice turns user coordinates into device pixels by subtracting the scale origin and
 * multiplying by pixels per unit. The painter is created and begun at the first drawing call and
 * stays active until flush. Every primitive still moves the current position when no painter can
 * be had, so layout and measuring work without drawing. The built font, its metrics and the text
 * widths are cached and dropped together whenever the font changes.
 */
#include "platform/draw/PainterTarget.h"

#include "platform/draw/TextMapping.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>

namespace talur {

namespace {

constexpr double kTwipsPerMm = 56.7;

// Style 6, inside solid, and unknown styles draw as a solid line.
Qt::PenStyle penStyle(int drawStyle) {
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Style 1 and unknown styles give no brush, so a circle shows only its outline.
Qt::BrushStyle brushStyle(int fillStyle) {
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

} // namespace

PainterTarget::PainterTarget() = default;
PainterTarget::~PainterTarget() = default;

// In millimetre mode the extent follows the device's current size. setScale fixes the extent
// instead.
double PainterTarget::scaleWidth() const { return m_millimetres ? deviceWidthMm() : m_scaleWidth; }
double PainterTarget::scaleHeight() const { return m_millimetres ? deviceHeightMm() : m_scaleHeight; }

void PainterTarget::setScale(double left, double top, double width, double height) {
    m_millimetres = false;
    m_scaleLeft = left;
    m_scaleTop = top;
    m_scaleWidth = width;
    m_scaleHeight = height;
}

// Only the origin is reset; the stored extent is ignored while millimetre mode lasts.
void PainterTarget::setScaleMillimetres() {
    m_millimetres = true;
    m_scaleLeft = 0;
    m_scaleTop = 0;
}

int PainterTarget::pixelWidth() const { return static_cast<int>(std::lround(deviceWidthMm() * pixelsPerMm())); }
int PainterTarget::pixelHeight() const { return static_cast<int>(std::lround(deviceHeightMm() * pixelsPerMm())); }
double PainterTarget::twipsWidth() const { return deviceWidthMm() * kTwipsPerMm; }
double PainterTarget::twipsHeight() const { return deviceHeightMm() * kTwipsPerMm; }

double PainterTarget::unitsToPixelsX() const {
    const double w = scaleWidth();
    // A zero extent falls back to pixels per millimetre to avoid dividing by zero. A negative
    // extent gives a negative factor, which flips the axis. For example, a 200 mm device at 4
    // px/mm with width 100 gives 8 px per unit, and width -100 gives -8.
    return w != 0 ? deviceWidthMm() * pixelsPerMm() / w : pixelsPerMm();
}

double PainterTarget::unitsToPixelsY() const {
    const double h = scaleHeight();
    return h != 0 ? deviceHeightMm() * pixelsPerMm() / h : pixelsPerMm();
}

QPointF PainterTarget::toDevice(double x, double y) const {
    // With scaleLeft 10, x 15 and 8 px per unit, the point lands at 40 px.
    return {(x - m_scaleLeft) * unitsToPixelsX(), (y - m_scaleTop) * unitsToPixelsY()};
}

QPainter* PainterTarget::painter() {
    // Returns nullptr when drawing is off or there is no device; callers then skip painting but
    // still move the position.
    QPaintDevice* dev = draws() ? device() : nullptr;
    if (!dev)
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    if (!m_painter->isActive()) {
        // If begin fails, nothing is cached as begun, so the next call tries again.
        if (!m_painter->begin(dev))
            return nullptr;
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        // Ending the painter loses its clip, so the stored pixel rectangle is applied again on
        // each new begin.
        if (m_clip)
            m_painter->setClipRect(*m_clip);
    }
    return m_painter.get();
}

void PainterTarget::flush() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PainterTarget::setFont(const FontSpec& font) {
    // Pictures set their font before each text: only another font is built and measured anew.
    if (font == m_font)
        return;
    m_font = font;
    remeasure();
}

void PainterTarget::remeasure() {
    m_qfont.reset();
    m_metrics.reset();
    // Cached widths belong to the old font, so they are dropped together with it.
    m_advances.clear();
}

const QFontMetricsF& PainterTarget::metrics() const {
    if (!m_metrics)
        m_metrics.emplace(qfont(), device());
    return *m_metrics;
}

const QFont& PainterTarget::qfont() const {
    if (m_qfont)
        return *m_qfont;
    QFont& f = m_qfont.emplace(platformFontFamily(m_font.name));
    // Sized so that one point is 25.4 / 72 mm on the device, whatever its logical resolution.
    const QPaintDevice* dev = device();
    // Example: 8 pt at 4 px/mm on a 96 dpi device gives 8 × 4 × 25.4 / 96 ≈ 8.47 pt. That draws
    // about 11.3 px, which is 2.82 mm, the true height of 8 pt. The size never goes below 0.5.
    const double dpi = dev ? dev->logicalDpiY() : 96.0;
    f.setPointSizeF(std::max(0.5, m_font.size * pixelsPerMm() * 25.4 / dpi));
    // A weight of 600 or more counts as bold even without the bold flag.
    f.setBold(m_font.bold || m_font.weight >= 600);
    f.setItalic(m_font.italic);
    f.setUnderline(m_font.underline);
    f.setStrikeOut(m_font.strikethrough);
    // Light hinting, whatever the machine's font settings: text keeps its unrounded widths, so a page
    // measures alike in the program and in a file drawn by another process.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

void PainterTarget::applyPen(QPainter& p, ColorRef color) const {
    QPen pen(toQColor(color < 0 ? m_foreColor : color));
    pen.setStyle(penStyle(m_drawStyle));
    // The width is in device pixels and is not scaled by the user units.
    pen.setWidthF(m_drawWidth);
    pen.setCapStyle(Qt::RoundCap);
    // Every draw mode paints as copy pen (13); the raster operations have no use here.
    p.setPen(pen);
}

void PainterTarget::applyBrush(QPainter& p) const {
    const Qt::BrushStyle style = brushStyle(m_fillStyle);
    p.setBrush(style == Qt::NoBrush ? QBrush() : QBrush(toQColor(m_fillColor), style));
}

void PainterTarget::print(const QString& text, double angleDegrees) {
    // The width is measured before drawing, so the position advances even when nothing is painted.
    const double w = textWidth(text);
    if (QPainter* p = painter()) {
        const QFont& f = qfont();
        // Symbol fonts are shown through symbolToGreek, and textWidth uses the same mapping, so
        // the measured width matches what is drawn.
        const QString shown = isSymbolFontName(m_font.name) ? symbolToGreek(text) : text;
        p->save();
        p->setFont(f);
        p->setPen(toQColor(m_foreColor));
        p->translate(toDevice(m_currentX, m_currentY));
        // Qt turns clockwise on a y-down device, so the angle is negated to rotate
        // counter-clockwise.
        p->rotate(-angleDegrees);
        // The baseline sits one ascent below the current position, which puts that position at the
        // top-left of the text cell.
        p->drawText(QPointF(0, metrics().ascent()), storable(shown));
        p->restore();
        changed();
    }
    // The position advances along the rotated baseline: at 90° currentY decreases by the width and
    // currentX stays the same.
    const double a = angleDegrees * M_PI / 180.0;
    m_currentX += w * std::cos(a);
    m_currentY -= w * std::sin(a);
}

double PainterTarget::textWidth(const QString& text) const {
    auto known = m_advances.constFind(text);
    // Widths are cached in device pixels and divided by the current units on each call, so a
    // change of scale does not make them stale.
    if (known == m_advances.cend()) {
        // A table of many different numbers in one font must not make the list grow without end.
        if (m_advances.size() >= 4096)
            m_advances.clear();
        const QString shown = isSymbolFontName(m_font.name) ? symbolToGreek(text) : text;
        known = m_advances.insert(text, metrics().horizontalAdvance(shown));
    }
    return *known / unitsToPixelsX();
}

double PainterTarget::textHeight(const QString&) const {
    return metrics().height() / unitsToPixelsY();
}

void PainterTarget::line(double x1, double y1, double x2, double y2, ColorRef color) {
    if (QPainter* p = painter()) {
        applyPen(*p, color);
        p->drawLine(toDevice(x1, y1), toDevice(x2, y2));
        changed();
    }
    m_currentX = x2;
    m_currentY = y2;
}

void PainterTarget::box(double x1, double y1, double x2, double y2, ColorRef color) {
    if (QPainter* p = painter()) {
        applyPen(*p, color);
        p->setBrush(Qt::NoBrush);
        // normalized() lets the corners come in any order, or from a flipped scale, and still
        // gives a positive size.
        p->drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
        changed();
    }
    m_currentX = x2;
    m_currentY = y2;
}

void PainterTarget::filledBox(double x1, double y1, double x2, double y2, ColorRef color) {
    if (QPainter* p = painter()) {
        // The box is filled with the given colour or the fore colour; the fill style and fill
        // colour play no part.
        const QColor c = toQColor(color < 0 ? m_foreColor : color);
        applyPen(*p, color);
        p->setBrush(c);
        p->drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
        changed();
    }
    m_currentX = x2;
    m_currentY = y2;
}

void PainterTarget::circle(double x, double y, double radius, ColorRef color) {
    if (QPainter* p = painter()) {
        applyPen(*p, color);
        applyBrush(*p);
        // The radius is converted for each axis separately, so an uneven scale draws an ellipse.
        p->drawEllipse(toDevice(x, y), radius * unitsToPixelsX(), radius * std::fabs(unitsToPixelsY()));
        changed();
    }
    m_currentX = x;
    m_currentY = y;
}

void PainterTarget::arc(double x, double y, double radius, double from, double to, ColorRef color) {
    if (QPainter* p = painter()) {
        const double ux = unitsToPixelsX();
        const double uy = unitsToPixelsY();
        const QPointF c = toDevice(x, y);
        const double rx = radius * std::fabs(ux);
        const double ry = radius * std::fabs(uy);
        const QRectF rect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        // Qt counts degrees counter-clockwise on the device; a flipped scale mirrors the sense.
        const double sx = ux < 0 ? -1.0 : 1.0;
        const double sy = uy < 0 ? -1.0 : 1.0;
        // From π/2 on an unflipped scale, meaning straight down on the screen, atan2(-1, 0) gives
        // -90°, which is also down in Qt's counter-clockwise degrees. The sweep is negated so
        // growing angles turn clockwise, and it is capped at a full circle.
        const double start = std::atan2(-sy * std::sin(from), sx * std::cos(from)) * 180.0 / M_PI;
        const double sweep = -sx * sy * std::min(to - from, 2.0 * M_PI) * 180.0 / M_PI;
        QPainterPath path;
        path.arcMoveTo(rect, start);
        path.arcTo(rect, start, sweep);
        applyPen(*p, color);
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
        changed();
    }
    m_currentX = x;
    m_currentY = y;
}

void PainterTarget::dot(double x, double y, ColorRef color) {
    if (QPainter* p = painter()) {
        const QColor c = toQColor(color < 0 ? m_foreColor : color);
        const double r = m_drawWidth / 2.0;
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        const QPointF d = toDevice(x, y);
        // A width of 1 or less fills one pixel square centred on the point instead of a circle.
        if (m_drawWidth <= 1)
            p->fillRect(QRectF(d.x() - 0.5, d.y() - 0.5, 1, 1), c);
        else
            p->drawEllipse(d, r, r);
        changed();
    }
    m_currentX = x;
    m_currentY = y;
}

void PainterTarget::fillBackground(QPainter& p) {
    const QPaintDevice* dev = device();
    // Fills the whole device; clear turns clipping off first so the clip cannot restrict it.
    p.fillRect(QRectF(0, 0, dev->width(), dev->height()), toQColor(m_backColor));
}

void PainterTarget::clear() {
    if (QPainter* p = painter()) {
        p->save();
        p->setClipping(false);
        fillBackground(*p);
        p->restore();
        changed();
    }
    // The position returns to the scale origin, not to device zero.
    m_currentX = m_scaleLeft;
    m_currentY = m_scaleTop;
}

void PainterTarget::setClip(double x1, double y1, double x2, double y2) {
    // The clip is stored in device pixels at the current scale, so a later scale change does not
    // move it.
    m_clip = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
    if (m_painter && m_painter->isActive())
        m_painter->setClipRect(*m_clip);
}

void PainterTarget::clearClip() {
    // Dropping the stored rectangle keeps it from being applied again when the painter next
    // begins.
    m_clip.reset();
    if (m_painter && m_painter->isActive())
        m_painter->setClipping(false);
}

} // namespace talur
