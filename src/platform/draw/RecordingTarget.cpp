/*
 * Records every drawing call as a Primitive instead of painting, on a surface whose size is fixed
 * in millimetres. make() stamps each primitive with the pen, fill and font state from
 * StatefulTarget as it is at the call, so a later setter leaves earlier records unchanged. Text is
 * measured by the fixed formula of textWidthFor and textHeightFor, which needs no installed fonts.
 * Lines and boxes move the current position to their second corner; circles, arcs and dots move it
 * to their centre; text moves it by its width along its angle. Clips leave the position alone.
 */
#include "platform/draw/RecordingTarget.h"

#include "platform/draw/TextMapping.h"

#include <cmath>

namespace talur {

namespace {
// Twips per millimetre: 1440 twips per inch divided by 25.4 is about 56.7.
constexpr double kTwipsPerMm = 56.7;
// A point is 1/72 inch, so about 0.353 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
} // namespace

// The scale starts as millimetres with its origin at 0, 0.
RecordingTarget::RecordingTarget(double widthMm, double heightMm, double pixelsPerMm)
    : m_widthMm(widthMm), m_heightMm(heightMm), m_pixelsPerMm(pixelsPerMm), m_scaleWidth(widthMm),
      m_scaleHeight(heightMm) {}

RecordingTarget RecordingTarget::fromTwips(double widthTwips, double heightTwips, double pixelsPerMm) {
    // Example: 5670 × 2835 twips gives 100 × 50 mm.
    return RecordingTarget(widthTwips / kTwipsPerMm, heightTwips / kTwipsPerMm, pixelsPerMm);
}

void RecordingTarget::setScale(double left, double top, double width, double height) {
    m_scaleLeft = left;
    m_scaleTop = top;
    m_scaleWidth = width;
    m_scaleHeight = height;
}

void RecordingTarget::setScaleMillimetres() { setScale(0, 0, m_widthMm, m_heightMm); }

// Example: 100 mm at 96 / 25.4 pixels per millimetre is 377.95, rounded to 378.
int RecordingTarget::pixelWidth() const { return static_cast<int>(std::lround(m_widthMm * m_pixelsPerMm)); }
int RecordingTarget::pixelHeight() const { return static_cast<int>(std::lround(m_heightMm * m_pixelsPerMm)); }
double RecordingTarget::twipsWidth() const { return m_widthMm * kTwipsPerMm; }
double RecordingTarget::twipsHeight() const { return m_heightMm * kTwipsPerMm; }

double RecordingTarget::textWidthFor(const FontSpec& font, const QString& text) {
    // Example: a 10 pt font is 3.53 mm, so "abc" is 0.6 × 3.53 × 3 ≈ 6.35 mm wide. The count is of
    // UTF-16 code units, so a surrogate pair counts as two.
    return 0.6 * font.size * kMmPerPoint * static_cast<double>(text.size());
}

double RecordingTarget::textHeightFor(const FontSpec& font) { return 1.15 * font.size * kMmPerPoint; }

double RecordingTarget::textWidth(const QString& text) const { return textWidthFor(m_font, text); }
// The height depends on the font alone, whatever the text.
double RecordingTarget::textHeight(const QString&) const { return textHeightFor(m_font); }

Primitive RecordingTarget::make(Primitive::Kind kind, ColorRef color) const {
    Primitive p;
    p.kind = kind;
    // A negative colour means the fore colour; -1 is the default every primitive method takes.
    p.color = color < 0 ? m_foreColor : color;
    p.drawStyle = m_drawStyle;
    p.drawWidth = m_drawWidth;
    p.drawMode = m_drawMode;
    p.fillStyle = m_fillStyle;
    p.fillColor = m_fillColor;
    p.font = m_font;
    return p;
}

void RecordingTarget::print(const QString& text, double angleDegrees) {
    Primitive p = make(Primitive::Kind::Text, -1);
    p.x1 = m_currentX;
    p.y1 = m_currentY;
    p.text = text;
    // text keeps what the caller sent; shown is mapped to Greek only for a Symbol font name and is
    // otherwise the same text.
    p.shown = isSymbolFontName(m_font.name) ? symbolToGreek(text) : text;
    p.angle = angleDegrees;
    m_primitives.append(p);
    // The advance is measured on the sent text, not on the mapped one.
    const double w = textWidth(text);
    const double a = angleDegrees * M_PI / 180.0;
    m_currentX += w * std::cos(a);
    // The y step is subtracted because the angle turns counter-clockwise: at 90° a text 6 mm wide
    // moves the position 6 units toward smaller y.
    m_currentY -= w * std::sin(a);
}

// Lines and boxes: two corner points, and the current position moves to the second.
void RecordingTarget::recordTwoPoints(Primitive::Kind kind, double x1, double y1, double x2, double y2,
                                      ColorRef color) {
    Primitive p = make(kind, color);
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    m_primitives.append(p);
    m_currentX = x2;
    m_currentY = y2;
}

void RecordingTarget::line(double x1, double y1, double x2, double y2, ColorRef color) {
    recordTwoPoints(Primitive::Kind::Line, x1, y1, x2, y2, color);
}

void RecordingTarget::box(double x1, double y1, double x2, double y2, ColorRef color) {
    recordTwoPoints(Primitive::Kind::Box, x1, y1, x2, y2, color);
}

void RecordingTarget::filledBox(double x1, double y1, double x2, double y2, ColorRef color) {
    recordTwoPoints(Primitive::Kind::FilledBox, x1, y1, x2, y2, color);
}

// Circles, arcs and dots: one point, where the current position moves.
Primitive& RecordingTarget::recordAt(Primitive::Kind kind, double x, double y, ColorRef color) {
    Primitive p = make(kind, color);
    p.x1 = x;
    p.y1 = y;
    m_primitives.append(p);
    m_currentX = x;
    m_currentY = y;
    // The stored copy is returned so the caller can set radius or angles on it; the reference
    // holds only until the list is changed again.
    return m_primitives.last();
}

void RecordingTarget::circle(double x, double y, double radius, ColorRef color) {
    recordAt(Primitive::Kind::Circle, x, y, color).radius = radius;
}

void RecordingTarget::arc(double x, double y, double radius, double from, double to, ColorRef color) {
    Primitive& p = recordAt(Primitive::Kind::Arc, x, y, color);
    p.radius = radius;
    p.from = from;
    p.to = to;
}

void RecordingTarget::dot(double x, double y, ColorRef color) {
    recordAt(Primitive::Kind::Dot, x, y, color);
}

void RecordingTarget::clear() {
    // The clear is recorded with the back colour as its colour, and the position returns to the
    // scale's top-left corner.
    m_primitives.append(make(Primitive::Kind::Clear, m_backColor));
    m_currentX = m_scaleLeft;
    m_currentY = m_scaleTop;
}

void RecordingTarget::setClip(double x1, double y1, double x2, double y2) {
    Primitive p = make(Primitive::Kind::Clip, -1);
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    m_primitives.append(p);
}

void RecordingTarget::clearClip() { m_primitives.append(make(Primitive::Kind::ClearClip, -1)); }

QList<Primitive> RecordingTarget::primitives(Primitive::Kind kind) const {
    // The copies keep the order in which the primitives were recorded.
    QList<Primitive> out;
    for (const Primitive& p : m_primitives)
        if (p.kind == kind)
            out.append(p);
    return out;
}

} // namespace talur
