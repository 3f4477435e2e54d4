#pragma once
// Colours and small helpers shared by the picture routines of the output page.
#include "platform/core/DialogService.h"
#include "platform/core/RunError.h"
#include "platform/draw/DrawTarget.h"
#include "records/DatenStatement.h"

#include <memory>
#include <utility>

namespace talur::seite {

inline constexpr ColorRef kSchwarz = 0;
inline constexpr ColorRef kRot = 0x0000FF;   // RGB(255, 0, 0)
inline constexpr ColorRef kGruen = 0x00FF00; // RGB(0, 255, 0)
inline constexpr ColorRef kBlau = 0xFF0000;  // RGB(0, 0, 255)

// The settings row of picture 11 or 12 in G0.
inline Selection g0Zeile(int16_t bild) {
    Selection auswahl;
    auswahl.SPI1 = QStringLiteral("IDOBJEKT");
    auswahl.SPI1W = Variant(bild);
    return auswahl;
}

// The object a step works on; a missing one is the classic "object not set".
template <class T>
T& vorhanden(T* objekt) {
    if (!objekt)
        throw runError(err::ObjectNotSet);
    return *objekt;
}

// Opens a drawing: the target must be there, the screen starts blank (a printed sheet keeps what the
// other pictures put on it) and a fresh drawing object replaces the last one.
template <class T, class... Args>
T* neuZeichnen(DrawTarget* ziel, bool drucker, std::unique_ptr<T>& objekt, Args&&... args) {
    vorhanden(ziel);
    if (!drucker)
        ziel->clear();
    objekt = std::make_unique<T>(std::forward<Args>(args)...);
    return objekt.get();
}

} // namespace talur::seite
