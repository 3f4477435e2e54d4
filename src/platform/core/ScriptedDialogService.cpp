/*
 * Implements the test dialog service. Each dialog call first appends a DialogRecord to the
 * transcript, then takes its answer from the front of the matching queue, or a fallback when that
 * queue is empty. Message boxes share m_answers. Input, item and open-file dialogs all draw on
 * m_inputs, so texts queued there are spent in call order across all three kinds. Colours,
 * folders, printer acceptances and print choices each have their own queue, and Help presses are
 * only a counter. Nothing waits for answers, so everything must be queued before the code under
 * test opens its dialogs.
 */
#include "ScriptedDialogService.h"

namespace talur {

namespace {

// The front of the queue, or fallback when it is empty.
template <typename T> T take(std::deque<T>& queue, T fallback) {
    // An empty queue is not an error: the fallback stands for the default reply, such as the first
    // button or a cancel.
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// Both an empty queue and a queued nullopt mean the dialog was cancelled. A queued empty string is
// returned as a given, empty answer.
std::optional<QString> takeText(std::deque<std::optional<QString>>& queue) {
    if (queue.empty())
        return std::nullopt;
    const bool given = queue.front().has_value();
    const QString text = given ? *queue.front() : QString();
    queue.pop_front();
    return given ? std::optional<QString>(text) : std::nullopt;
}

} // namespace

void ScriptedDialogService::queueAnswer(MsgAnswer answer) {
    m_answers.push_back(answer);
}

void ScriptedDialogService::queueInput(std::optional<QString> text) {
    m_inputs.push_back(std::move(text));
}

void ScriptedDialogService::queueColor(std::optional<ColorRef> color) {
    m_colors.push_back(color);
}

void ScriptedDialogService::queueFolder(std::optional<QString> folder) {
    m_folders.push_back(std::move(folder));
}

void ScriptedDialogService::queuePrinter(bool accepted) {
    m_printers.push_back(accepted);
}

void ScriptedDialogService::queuePrintChoice(std::optional<PrintDialogChoice> choice) {
    m_printChoices.push_back(choice);
}

void ScriptedDialogService::queueHelpPress() {
    ++m_helpPresses;
}

MsgAnswer ScriptedDialogService::messageWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                                                 const QString& title, const std::function<void()>& help) {
    DialogRecord record{QStringLiteral("message"), title, text, icon, buttons};
    record.help = true;
    m_transcript.append(record);
    // A press is spent only by a box that has a Help button, so a press queued before a plain
    // message() waits for the next messageWithHelp.
    if (m_helpPresses > 0) {
        --m_helpPresses;
        // The help callback runs before this box takes its answer. Any dialog it opens therefore
        // takes queued answers ahead of this box.
        if (help)
            help();
    }
    // Falls back to the first button of the set, as the header describes, when no answer is
    // queued.
    return take(m_answers, firstButtonOf(buttons));
}

MsgAnswer ScriptedDialogService::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                         const QString& title) {
    m_transcript.append({QStringLiteral("message"), title, text, icon, buttons});
    return take(m_answers, firstButtonOf(buttons));
}

MsgAnswer ScriptedDialogService::messageWithLabels(const QString& text, MsgButtons buttons, MsgIcon icon,
                                                   const QString& title, const QStringList& labels) {
    DialogRecord record{QStringLiteral("message"), title, text, icon, buttons};
    // The button labels are kept in items. The reply is still a MsgAnswer taken from the shared
    // answer queue.
    record.items = labels;
    m_transcript.append(record);
    return take(m_answers, firstButtonOf(buttons));
}

std::optional<QString> ScriptedDialogService::input(const QString& prompt, const QString& title,
                                                    const QString& defaultText) {
    DialogRecord record{QStringLiteral("input"), title, prompt, MsgIcon::None, MsgButtons::OkCancel};
    record.defaultText = defaultText;
    m_transcript.append(record);
    return takeText(m_inputs);
}

std::optional<QString> ScriptedDialogService::chooseItem(const QString& prompt, const QString& title,
                                                         const QStringList& items, int current) {
    DialogRecord record{QStringLiteral("item"), title, prompt, MsgIcon::None, MsgButtons::OkCancel};
    // QList::value gives an empty string for an index out of range, so a current of -1 records no
    // offered item. The queued text is returned without being checked against items.
    record.defaultText = items.value(current);
    record.items = items;
    m_transcript.append(record);
    return takeText(m_inputs);
}

std::optional<QString> ScriptedDialogService::chooseOpenFile(const QString& title, const QString& start,
                                                             const QString& filter) {
    DialogRecord record{QStringLiteral("file"), title, start, MsgIcon::None, MsgButtons::OkCancel};
    // A file dialog records its start folder as the text and its filter as the default text.
    record.defaultText = filter;
    m_transcript.append(record);
    return takeText(m_inputs);
}

std::optional<ColorRef> ScriptedDialogService::chooseColor(ColorRef initial) {
    // The initial colour is kept as a decimal number in the text. Both colour dialogs take from
    // the same queue.
    m_transcript.append(
        {QStringLiteral("color"), QString(), QString::number(initial), MsgIcon::None, MsgButtons::OkCancel});
    return take(m_colors, std::optional<ColorRef>());
}

std::optional<ColorRef> ScriptedDialogService::chooseTitledColor(ColorRef initial, const QString& title) {
    m_transcript.append(
        {QStringLiteral("color"), title, QString::number(initial), MsgIcon::None, MsgButtons::OkCancel});
    return take(m_colors, std::optional<ColorRef>());
}

std::optional<QString> ScriptedDialogService::chooseFolder(const QString& title, const QString& start) {
    m_transcript.append({QStringLiteral("folder"), title, start, MsgIcon::None, MsgButtons::OkCancel});
    return takeText(m_folders);
}

bool ScriptedDialogService::choosePrinter() {
    m_transcript.append(
        {QStringLiteral("printer"), QString(), QString(), MsgIcon::None, MsgButtons::OkCancel});
    // When nothing is queued the printer dialog counts as cancelled.
    return take(m_printers, false);
}

bool ScriptedDialogService::printDialog(PrintDialogChoice& choice) {
    DialogRecord record{QStringLiteral("printer"), QString(), QString(), MsgIcon::None, MsgButtons::OkCancel};
    // The record copies the choice before any answer changes it, so the transcript shows what the
    // dialog was offered.
    record.print = choice;
    m_transcript.append(record);
    // Without a queued print choice, a queued true accepts and leaves the caller's choice exactly
    // as passed in.
    if (m_printChoices.empty())
        return take(m_printers, false);
    const std::optional<PrintDialogChoice> answer = m_printChoices.front();
    m_printChoices.pop_front();
    if (!answer)
        return false;
    // Only the flags and the page range come from the queued choice.
    choice.flags = answer->flags;
    choice.fromPage = answer->fromPage;
    choice.toPage = answer->toPage;
    return true;
}

} // namespace talur
