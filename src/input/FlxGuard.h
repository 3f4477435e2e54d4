#pragma once
// The error box of the grid editor's routines: "VB-Error: " + number, the routine's title.
#include "platform/core/ErrorRunner.h"

#include <functional>
#include <initializer_list>

namespace talur {

inline bool flxGuard(const char* title, std::initializer_list<std::function<void()>> steps) {
    return ErrorRunner(QString::fromUtf8(title), ErrorPrefix::English).run(steps);
}

} // namespace talur
