#pragma once
// The picture box: a widget that is a drawing target in millimetres. It keeps its drawing in a
// backing image at the screen's full resolution (device pixel ratio included, so a scaled screen shows
// it as sharp as the rest; a repaint only copies the image), carries a Tag text, and can hold a vertical
// scroll bar inside its right edge. A zoom factor shows the millimetres larger or smaller: the drawing
// keeps its millimetre geometry and is rendered at the zoomed size, not stretched.
//
// As a DrawTarget, font() and setFont() are the target's; the widget's own font is QWidget::font().
#include "platform/draw/PainterTarget.h"

#include <QImage>
#include <QWidget>

class QScrollBar;

namespace talur {

class PictureBox : public QWidget, public PainterTarget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    using PainterTarget::font;
    using PainterTarget::setFont;

    TargetKind kind() const override { return TargetKind::PictureBox; }
    QString name() const override { return objectName(); }

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // The vertical scroll bar inside the right edge, created hidden on first use.
    QScrollBar* verticalBar();
    bool hasVerticalBar() const { return m_verticalBar != nullptr; }

    // The picture as drawn so far; its devicePixelRatio() is the screen's.
    const QImage& image();

    // Screen pixels per millimetre are the screen's times this factor (1: true size). A change takes
    // effect for what is drawn next; the owner redraws.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // A blind box measures and places as a shown one and paints nothing: a page that only goes to a file
    // is painted on its sheet alone.
    void setBlind(bool blind);
    bool blind() const { return m_blind; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    QPaintDevice* device() const override;
    double deviceWidthMm() const override { return width() / pixelsPerMm(); }
    double deviceHeightMm() const override { return height() / pixelsPerMm(); }
    // Kept at hand: asking the screen for every primitive made a diagram's thousands of line pieces slow.
    double pixelsPerMm() const override { return m_pixelsPerMm; }
    void changed() override { update(); }
    bool draws() const override { return !m_blind; }

private:
    // A hidden widget learns of its new size only when shown; the image follows the widget's size
    // whenever it is used, keeping what was drawn.
    void fitImage();
    void measureResolution();

    QSize imageSize() const;

    double m_pixelsPerMm = 96.0 / 25.4;
    double m_zoom = 1.0;
    bool m_blind = false;
    double m_pixelRatio = 1.0;
    QImage m_image;
    QString m_tag;
    QScrollBar* m_verticalBar = nullptr;
};

} // namespace talur
