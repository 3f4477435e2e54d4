#pragma once
// Forwards the events of a grid editor's controls to its methods, as a form that owns a grid does:
// grid double click, key press, click, mouse down and up, scrolling and mouse moves; Enter and Escape in the
// edit box or the edit combo; mouse moves over the header picture. Ctrl+C and Ctrl+V on the grid copy and
// paste.
#include "input/clsFLX.h"

#include <QObject>
#include <functional>

namespace talur {

class FlxEvents : public QObject {
public:
    // The controls must be bound to the editor before.
    explicit FlxEvents(clsFLX& flx, QObject* parent = nullptr);

    // Runs after a key press on the grid, a click into it and Enter in the edit box (the owner's own
    // checks of the values).
    std::function<void()> afterInput;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void done();

    clsFLX& m_flx;
};

} // namespace talur
