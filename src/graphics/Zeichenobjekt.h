#pragma once
// What the graph and the table object of a picture have alike: the target they draw on (picture box or
// printer page, not owned), the corner of their drawing area on it in millimetres, the vertical scroll
// bar of the picture box (not owned) and the font slots of their markup texts. Each object assigns its
// target itself, since assigning measures the target in its own way.
#include "graphics/FontSlots.h"
#include "platform/draw/DrawTarget.h"

class QScrollBar;

namespace talur {

class Zeichenobjekt {
public:
    DrawTarget* EOBJEKT() const { return m_target; }
    QScrollBar* EYBALKEN() const { return m_yBalken; }
    void setEYBALKEN(QScrollBar* bar) { m_yBalken = bar; }

    float EXDL() const { return m_EXDL; }
    void setEXDL(float mm) { m_EXDL = mm; }
    float EYDO() const { return m_EYDO; }
    void setEYDO(float mm) { m_EYDO = mm; }

protected:
    Zeichenobjekt() = default;
    ~Zeichenobjekt() = default;
    Zeichenobjekt(const Zeichenobjekt&) = delete;
    Zeichenobjekt& operator=(const Zeichenobjekt&) = delete;

    DrawTarget* m_target = nullptr;
    QScrollBar* m_yBalken = nullptr;
    float m_EXDL = 0, m_EYDO = 0;
    FontSlots m_slots;
};

} // namespace talur
