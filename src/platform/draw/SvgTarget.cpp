/*
 * Writes the picture into an SVG file through QSvgGenerator, the device PainterTarget paints on.
 * The generator's size and view box are the millimetre size at the given dpi. finish() ends the
 * painter, which completes the file; afterwards device() returns nullptr, so any further drawing
 * does nothing.
 */
#include "platform/draw/SvgTarget.h"

#include <QSvgGenerator>
#include <cmath>

namespace talur {

SvgTarget::SvgTarget(const QString& path, double widthMm, double heightMm, double dpi)
    : m_widthMm(widthMm), m_heightMm(heightMm), m_dpi(dpi), m_generator(std::make_unique<QSvgGenerator>()) {
    // Example: 210 mm at 96 dpi is 793.7, rounded to 794 pixels; the view box keeps the unrounded
    // value.
    const QSize px(static_cast<int>(std::lround(widthMm * dpi / 25.4)), static_cast<int>(std::lround(heightMm * dpi / 25.4)));
    m_generator->setFileName(path);
    m_generator->setResolution(static_cast<int>(std::lround(dpi)));
    m_generator->setSize(px);
    m_generator->setViewBox(QRectF(0, 0, widthMm * dpi / 25.4, heightMm * dpi / 25.4));
}

SvgTarget::~SvgTarget() { finish(); }

void SvgTarget::finish() {
    flush();
    m_finished = true;
}

QString SvgTarget::storable(const QString& text) const {
    QString clean = text;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const char16_t c = clean[i].unicode();
        const bool control = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        // A surrogate stays only as one half of a high–low pair; one standing alone becomes U+FFFD
        // as well.
        const bool loneSurrogate = QChar::isSurrogate(c) &&
                                   !(QChar::isHighSurrogate(c) && i + 1 < clean.size() && clean[i + 1].isLowSurrogate()) &&
                                   !(QChar::isLowSurrogate(c) && i > 0 && clean[i - 1].isHighSurrogate());
        if (control || c == 0xFFFE || c == 0xFFFF || loneSurrogate)
            clean[i] = QChar(0xFFFD);
    }
    return clean;
}

QPaintDevice* SvgTarget::device() const { return m_finished ? nullptr : m_generator.get(); }

} // namespace talur
