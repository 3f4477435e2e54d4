#pragma once
// The progress of a long import: window messages run now and then, so the window stays drawn, the owner
// shows the percentage, and a stop the user asked for (Escape) is confirmed by a question before the import
// ends. Widget-free: the display and the key come from the owner, the question from the dialog service.
#include <QString>
#include <functional>

namespace talur {

class FlxImportProgress {
public:
    // Shows the percentage 0 .. 100; -1 hides the display.
    using Show = std::function<void(int percent)>;

    void setShow(Show show) { m_show = std::move(show); }

    // The user asked to stop (Escape): the next step asks whether to.
    void requestStop() { m_stopRequested = true; }

    void begin(int sprache);
    // Lets window messages run and shows the percentage; false once the user confirmed the stop.
    bool step(int percent);
    void end();
    bool running() const { return m_running; }

    static QString stopQuestion(int sprache);

private:
    Show m_show;
    int m_sprache = 3;
    int m_shown = -1;
    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace talur
