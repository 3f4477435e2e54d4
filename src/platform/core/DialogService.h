#pragma once
// Every box the program shows goes through one dialog service: Qt boxes in the program,
// a scripted service with a transcript in tests.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace talur {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// What the print dialog shows and, after OK, what the user chose. Flags as the common dialog has them.
struct PrintDialogChoice {
    static constexpr int32_t kSelection = 1;            // print the selection
    static constexpr int32_t kPageNums = 2;             // print the pages from ... to
    static constexpr int32_t kNoSelection = 4;          // no selection option
    static constexpr int32_t kCollate = 16;             // collate copies
    static constexpr int32_t kDisablePrintToFile = 524288;

    int32_t flags = 0;
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
};

// Colours are 32-bit values 0x00BBGGRR as the stored settings carry them (255 is red).
using ColorRef = int32_t;
constexpr int colorRefRed(ColorRef c) {
    return c & 0xFF;
}
constexpr int colorRefGreen(ColorRef c) {
    return (c >> 8) & 0xFF;
}
constexpr int colorRefBlue(ColorRef c) {
    return (c >> 16) & 0xFF;
}
constexpr ColorRef makeColorRef(int red, int green, int blue) {
    return ColorRef((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    // A message box with a Help button besides its buttons: Help calls help() and the box stays open.
    // Services without one show the plain box.
    virtual MsgAnswer messageWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                                      const QString& title, const std::function<void()>& help) {
        (void)help;
        return message(text, buttons, icon, title);
    }
    // A message box whose buttons carry labels of their own, in the order of the buttons (for example "Keep
    // mine" for Yes); the answer is the button's as usual. Services without labels show the plain box.
    virtual MsgAnswer messageWithLabels(const QString& text, MsgButtons buttons, MsgIcon icon,
                                        const QString& title, const QStringList& labels) {
        (void)labels;
        return message(text, buttons, icon, title);
    }
    // Input box: nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // A choice from a list, items[current] offered: nullopt when cancelled. Services without a list box
    // ask through the input box.
    virtual std::optional<QString> chooseItem(const QString& prompt, const QString& title,
                                              const QStringList& items, int current) {
        return input(prompt, title, items.value(current));
    }
    // An existing file to read, starting in folder start; filter as Qt writes it ("Text (*.txt);;…").
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& start,
                                                  const QString& filter) {
        (void)filter;
        return input(title, title, start);
    }
    virtual std::optional<ColorRef> chooseColor(ColorRef initial) = 0;
    // The colour dialog under a title of its own; services without titles show the plain one.
    virtual std::optional<ColorRef> chooseTitledColor(ColorRef initial, const QString& title) {
        (void)title;
        return chooseColor(initial);
    }
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& start) = 0;
    // Print dialog: false when cancelled.
    virtual bool choosePrinter() = 0;
    // Print dialog with pages to choose from: false when cancelled; after OK the choice holds the flags and
    // pages the user took. Services without a page choice show the plain dialog.
    virtual bool printDialog(PrintDialogChoice& choice) {
        (void)choice;
        return choosePrinter();
    }
};

// The answer of a box's first button: OK, Yes, Abort or Retry.
MsgAnswer firstButtonOf(MsgButtons buttons);

// The service used by the program; a test installs a scripted one.
DialogService& dialogs();
void setDialogs(DialogService* service); // nullptr restores the default service
// The default service: the Qt one once the program called installQtDialogs() (platform/widgets), else a
// headless one for programs without windows, which writes "title: text" to stderr, answers every message
// box with its first button (OK, Yes, Abort or Retry) and cancels every other dialog.
void setDefaultDialogs(DialogService* service); // nullptr restores the headless one

} // namespace talur
