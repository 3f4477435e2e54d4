/*
 * Keeps up to six optional fonts for a text-drawing object and derives slots 1 to 5 from a base
 * font. schriftEinstellen first sets the target's font and colour, then refreshes those slots from
 * the font the target then holds.
 */
#include "graphics/FontSlots.h"

#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"

#include <cmath>

namespace talur {

// Under the default rounding mode, 10 / 1.175 = 8.51 rounds to 9.
double FontSlots::smallSize(double size) { return std::nearbyint(size / 1.175); }

FontSpec FontSlots::derive(const FontSpec& base, int slot) {
    FontSpec f = base;
    // Slots 1 and 2 pass both tests unchanged and stay copies of the base.
    if (slot == 3 || slot == 5)
        f.name = QStringLiteral("Symbol");
    if (slot == 4 || slot == 5)
        f.size = smallSize(base.size);
    return f;
}

void FontSlots::build(const FontSpec& base) {
    // Starts at 1, so slot 0 is never touched by build.
    for (int slot = 1; slot < kCount; ++slot)
        m_slots[static_cast<size_t>(slot)] = derive(base, slot);
}

bool FontSlots::has(int slot) const {
    // An out-of-range slot counts as unset here, whereas set throws for it.
    return slot >= 0 && slot < kCount && m_slots[static_cast<size_t>(slot)].has_value();
}

const FontSpec& FontSlots::at(int slot) const {
    if (!has(slot))
        throw runError(err::ObjectNotSet);
    return *m_slots[static_cast<size_t>(slot)];
}

void FontSlots::set(int slot, const FontSpec& font) {
    if (slot < 0 || slot >= kCount)
        throw runError(err::SubscriptOutOfRange);
    m_slots[static_cast<size_t>(slot)] = font;
}

void FontSlots::clear() {
    for (auto& s : m_slots)
        s.reset();
}

void schriftEinstellen(ErrorRunner& runner, const std::function<DrawTarget&()>& target, FontSlots& schriften,
                       const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, int16_t FETT, int16_t UNTERSTRICHEN,
                       int16_t KURSIV, ColorRef FARBE) {
    if (!runner.step([&] {
            // Starts from the target's current font, so fields not set here carry over.
            FontSpec f = target().font();
            f.name = SCHRIFTART.isEmpty() ? QStringLiteral("Arial") : SCHRIFTART;
            f.size = SCHRIFTGROESSE <= 0 ? 8.0 : SCHRIFTGROESSE;
            f.bold = FETT != 0;
            f.weight = f.bold ? 700 : 400;
            f.underline = UNTERSTRICHEN != 0;
            f.italic = KURSIV != 0;
            target().setFont(f);
        }))
        return;
    // A zero or negative colour becomes 0.
    if (!runner.step([&] { target().setForeColor(FARBE <= 0 ? 0 : FARBE); }))
        return;
    // Each slot is derived from the font read back from the target after setFont. A failed or
    // cancelled step stops the loop and leaves the later slots as they were.
    for (int slot = 1; slot < FontSlots::kCount; ++slot)
        if (!runner.step([&] { schriften.set(slot, FontSlots::derive(target().font(), slot)); }))
            return;
}

} // namespace talur
