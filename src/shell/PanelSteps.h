#pragma once
// The steps of a command panel's routine, by the program's error convention: a step that fails shows the
// error box titled with the panel's text; OK goes on with the next step, Cancel leaves the routine, and no
// later step runs. A cancelled dialog and an invalid property value end the routine without a box.
#include "platform/core/ErrorRunner.h"

#include <QString>
#include <functional>
#include <initializer_list>

namespace talur {

class PanelSteps {
public:
    // sprache 1 writes the box in English, any other in German.
    PanelSteps(const QString& title, int sprache);

    // Errors that end a panel's routine silently.
    static bool endsSilently(int number);

    // Runs one step; false when the routine ends here (and then later steps do not run).
    bool step(const std::function<void()>& body);
    bool run(std::initializer_list<std::function<void()>> steps);
    // Some step failed, whatever the answer.
    bool failed() const { return m_runner.failed(); }

private:
    ErrorRunner m_runner;
    bool m_ended = false;
};

} // namespace talur
