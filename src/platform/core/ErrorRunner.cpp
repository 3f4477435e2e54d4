/*
 * Runs the steps of a routine and turns whatever a step throws into an error number and a
 * description. These are shown in an OK/Cancel box through the dialog service, and the answer
 * decides whether the routine goes on. run() stops at the first box the user cancels. m_failed
 * stays set after any failure, even one the user passed with OK.
 */
#include "ErrorRunner.h"

#include "DialogService.h"
#include "RunError.h"

#include <exception>
#include <new>

namespace talur {

QString errorBoxText(ErrorPrefix prefix, int number, const QString& description) {
    QString head;
    switch (prefix) {
    case ErrorPrefix::German:
        head = QStringLiteral("VB-Fehler: ");
        break;
    case ErrorPrefix::English:
        head = QStringLiteral("VB-Error: ");
        break;
    case ErrorPrefix::GermanNoBlank:
        head = QStringLiteral("VB-Fehler:");
        break;
    }
    // For German, 5 and "x", the text is "VB-Fehler: 5", a line break, then "x".
    return head + QString::number(number) + kLineBreak + description;
}

ErrorRunner::ErrorRunner(QString title, ErrorPrefix prefix, MsgIcon icon)
    : m_title(std::move(title)), m_prefix(prefix), m_icon(icon) {}

bool ErrorRunner::run(std::initializer_list<std::function<void()>> steps) {
    for (const auto& body : steps)
        if (!step(body))
            return false;
    return true;
}

bool ErrorRunner::step(const std::function<void()>& body) {
    int number = 0;
    QString description;
    try {
        body();
        return true;
    } catch (const RunError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::bad_alloc&) {
        number = err::OutOfMemory;
        description = standardDescription(number);
    } catch (const std::exception& e) {
        // A failure without a number of its own reads as error 5 always does; its text says which.
        number = err::InvalidCall;
        description = standardDescription(number) + QStringLiteral(" (") + QString::fromUtf8(e.what()) + u')';
    }
    // Set before the box is shown, so failed() reports the error whichever button is chosen.
    m_failed = true;
    const MsgAnswer answer = dialogs().message(errorBoxText(m_prefix, number, description),
                                               MsgButtons::OkCancel, m_icon, m_title);
    return answer == MsgAnswer::Ok;
}

} // namespace talur
