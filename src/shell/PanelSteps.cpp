/*
 * Wraps the error runner: a cancelled dialog or an invalid property value inside a step ends the
 * routine quietly, and other run errors go on to the runner's box.
 */
#include "shell/PanelSteps.h"

#include "platform/core/RunError.h"

namespace talur {

PanelSteps::PanelSteps(const QString& title, int sprache)
    : m_runner(title, sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German) {}

bool PanelSteps::endsSilently(int number) {
    return number == err::InvalidPropertyValue || number == err::DialogCancelled;
}

bool PanelSteps::step(const std::function<void()>& body) {
    if (m_ended)
        return false;
    bool silent = false;
    const bool goOn = m_runner.step([&] {
        try {
            body();
        } catch (const RunError& error) {
            if (!endsSilently(error.number()))
                throw;
            silent = true;
        }
    });
    // The routine ends on Cancel in the box or on a silent error, and after that every step
    // returns false at once.
    m_ended = !goOn || silent;
    return !m_ended;
}

bool PanelSteps::run(std::initializer_list<std::function<void()>> steps) {
    for (const auto& body : steps)
        if (!step(body))
            return false;
    return true;
}

} // namespace talur
