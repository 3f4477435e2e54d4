/*
 * Drives a long import's progress. begin() resets the state and shows 0 %. Each step() passes on a
 * changed percentage, pumps window messages and, when a stop was requested since the last step,
 * asks the user whether to stop. end() hides the display.
 */
#include "input/FlxImportProgress.h"

#include "platform/core/DialogService.h"
#include "platform/core/Services.h"

namespace talur {

QString FlxImportProgress::stopQuestion(int sprache) {
    return sprache == 1
               ? QStringLiteral("Stop the import? The table stays as it was before the import.")
               : QStringLiteral("Soll der Import abgebrochen werden? Die Tabelle bleibt, wie sie vor "
                                "dem Import war.");
}

void FlxImportProgress::begin(int sprache) {
    m_sprache = sprache;
    m_running = true;
    m_stopRequested = false;
    m_shown = -1;
    step(0);
}

bool FlxImportProgress::step(int percent) {
    // An unchanged percentage is not passed on again, so repeated steps at one value do not redraw
    // the display; the -1 set by begin() makes the first step show.
    if (m_show && percent != m_shown) {
        m_shown = percent;
        m_show(percent);
    }
    eventPump().processEvents();
    if (!m_stopRequested)
        return true;
    // The request is consumed before asking, so after a No the import goes on until Escape is
    // pressed again.
    m_stopRequested = false;
    return dialogs().message(stopQuestion(m_sprache), MsgButtons::YesNo, MsgIcon::Question,
                             QStringLiteral("MSFlexGrid / Importieren")) != MsgAnswer::Yes;
}

void FlxImportProgress::end() {
    m_running = false;
    m_stopRequested = false;
    if (m_show)
        m_show(-1);
    m_shown = -1;
}

} // namespace talur
