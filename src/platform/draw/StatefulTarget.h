#pragma once
// The state a target that draws by itself keeps between primitives: pen, fill, colours, font and the
// current position, each as it was set. A target with a rule of its own for one of them overrides its
// setter.
#include "platform/draw/DrawTarget.h"

namespace talur {

class StatefulTarget : public DrawTarget {
public:
    void setDrawStyle(int style) override { m_drawStyle = style; }
    void setDrawWidth(int pixels) override { m_drawWidth = pixels; }
    void setDrawMode(int mode) override { m_drawMode = mode; }
    void setForeColor(ColorRef color) override { m_foreColor = color; }
    int drawStyle() const override { return m_drawStyle; }
    int drawWidth() const override { return m_drawWidth; }
    int drawMode() const { return m_drawMode; }
    ColorRef foreColor() const override { return m_foreColor; }
    void setFillStyle(int style) override { m_fillStyle = style; }
    void setFillColor(ColorRef color) override { m_fillColor = color; }
    int fillStyle() const { return m_fillStyle; }
    ColorRef fillColor() const { return m_fillColor; }
    void setBackColor(ColorRef color) override { m_backColor = color; }
    ColorRef backColor() const override { return m_backColor; }

    void setFont(const FontSpec& font) override { m_font = font; }
    FontSpec font() const override { return m_font; }

    double currentX() const override { return m_currentX; }
    double currentY() const override { return m_currentY; }
    void setCurrentX(double x) override { m_currentX = x; }
    void setCurrentY(double y) override { m_currentY = y; }

protected:
    StatefulTarget() = default;

    int m_drawStyle = 0, m_drawWidth = 1, m_drawMode = 13, m_fillStyle = 1;
    ColorRef m_foreColor = 0, m_fillColor = 0, m_backColor = 0xFFFFFF;
    FontSpec m_font;
    double m_currentX = 0, m_currentY = 0;
};

} // namespace talur
