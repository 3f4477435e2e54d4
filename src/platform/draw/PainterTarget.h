#pragma once
// The common base of the drawing targets that paint with QPainter: scale, pen, fill, font, current
// position and the primitives. A derived target supplies the paint device and its size; the painter
// is begun lazily and kept open until the target ends it (flush), so a picture of many primitives
// costs one begin/end.
//
// Text: the current position is the top-left corner of the text cell (the baseline lies one ascent
// below). Fonts named "Arial" or "Symbol" are drawn in Liberation Sans; text in the "Symbol" font is
// mapped to Greek first.
#include "platform/core/QtColor.h"
#include "platform/draw/StatefulTarget.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <QRectF>
#include <memory>
#include <optional>

class QPaintDevice;

namespace talur {

class PainterTarget : public StatefulTarget {
public:
    ~PainterTarget() override;

    double scaleLeft() const override { return m_scaleLeft; }
    double scaleTop() const override { return m_scaleTop; }
    double scaleWidth() const override;
    double scaleHeight() const override;
    void setScale(double left, double top, double width, double height) override;
    void setScaleMillimetres() override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    double twipsWidth() const override;
    double twipsHeight() const override;

    // A pen is at least one pixel wide.
    void setDrawWidth(int pixels) override { m_drawWidth = pixels < 1 ? 1 : pixels; }
    void setFont(const FontSpec& font) override;

    void print(const QString& text, double angleDegrees = 0.0) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    void line(double x1, double y1, double x2, double y2, ColorRef color = -1) override;
    void box(double x1, double y1, double x2, double y2, ColorRef color = -1) override;
    void filledBox(double x1, double y1, double x2, double y2, ColorRef color = -1) override;
    void circle(double x, double y, double radius, ColorRef color = -1) override;
    void arc(double x, double y, double radius, double from, double to, ColorRef color = -1) override;
    void dot(double x, double y, ColorRef color = -1) override;
    void clear() override;
    void setClip(double x1, double y1, double x2, double y2) override;
    void clearClip() override;

    // Ends the painter so that the device holds everything drawn so far.
    void flush();

protected:
    PainterTarget();
    // The device to paint on; nullptr when there is none (then drawing does nothing).
    virtual QPaintDevice* device() const = 0;
    // Physical size of the surface in millimetres and its device pixels per millimetre.
    virtual double deviceWidthMm() const = 0;
    virtual double deviceHeightMm() const = 0;
    virtual double pixelsPerMm() const = 0;
    // Called after each primitive (the picture box schedules a repaint).
    virtual void changed() {}
    // False: the target measures and places as usual but paints nothing.
    virtual bool draws() const { return true; }
    // The text as the device can hold it; a file format with characters it forbids replaces them.
    virtual QString storable(const QString& text) const { return text; }
    // Called by clear() with the painter begun; the default fills the device with the back colour.
    virtual void fillBackground(QPainter& p);

    // User units to device pixels.
    QPointF toDevice(double x, double y) const;
    double unitsToPixelsX() const;
    double unitsToPixelsY() const;
    QPainter* painter(); // begun lazily; nullptr without a device
    // The font is built and measured anew (after a change of the device's resolution).
    void remeasure();

private:
    void applyPen(QPainter& p, ColorRef color) const;
    void applyBrush(QPainter& p) const;
    const QFont& qfont() const;
    const QFontMetricsF& metrics() const;

    std::unique_ptr<QPainter> m_painter;
    bool m_millimetres = true;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleWidth = 0, m_scaleHeight = 0;
    std::optional<QRectF> m_clip; // device pixels
    // The font as drawn and its metrics, rebuilt after a font change.
    mutable std::optional<QFont> m_qfont;
    mutable std::optional<QFontMetricsF> m_metrics;
    // Advances in device pixels of the texts measured in this font: a text is measured for its place
    // and again when it is drawn.
    mutable QHash<QString, double> m_advances;
};

} // namespace talur
