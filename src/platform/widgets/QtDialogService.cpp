/*
 * Puts the program's message boxes, prompts, file, folder and colour pickers and print dialogs on
 * Qt's standard dialogs. Free functions translate MsgIcon, MsgButtons and MsgAnswer to and from
 * QMessageBox values, and each message method builds a box from them, runs it modally over the
 * active window and maps the clicked button back. One service object lives in a function-local
 * static: installQtDialogs creates it once, makes it the default dialog service and registers its
 * removal at application shutdown. Both print methods work on the service's single QPrinter, so
 * settings the user picks carry over from one dialog to the next.
 */
#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace talur {

namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// Created empty on first call; it holds the only service instance between installQtDialogs and the
// shutdown routine.
std::unique_ptr<QtDialogService>& installed() {
    static std::unique_ptr<QtDialogService> service;
    return service;
}

} // namespace

// Exclamation becomes Qt's Warning; a value outside the listed cases falls back to NoIcon.
QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Each set becomes the OR of its Qt buttons, so YesNoCancel gives Yes|No|Cancel; an unlisted value
// falls back to a lone Ok.
QMessageBox::StandardButtons toQtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Only Yes, Abort and Retry pass through as themselves; any other answer from firstButtonOf
// becomes Ok.
QMessageBox::StandardButton defaultQtButton(MsgButtons buttons) {
    switch (firstButtonOf(buttons)) {
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::Abort:
        return QMessageBox::Abort;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

// Picks the button Escape triggers: Ok for a lone Ok, No for YesNo, Abort for AbortRetryIgnore,
// and Cancel for OkCancel, YesNoCancel and RetryCancel, each of which contains Cancel.
QMessageBox::StandardButton escapeQtButton(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::YesNo:
        return QMessageBox::No;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort;
    default:
        return QMessageBox::Cancel;
    }
}

// Takes the int that QMessageBox::exec returns; Ok and any value not listed here, Help included,
// come back as MsgAnswer::Ok.
MsgAnswer fromQtButton(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Ok;
    }
}

// The printer is built once per service in high resolution and starts at landscape A4; the print
// dialogs change it in place, so later dialogs open with the user's last settings.
QtDialogService::QtDialogService() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setPageOrientation(QPageLayout::Landscape);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
}

QtDialogService::~QtDialogService() = default;

MsgAnswer QtDialogService::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), dialogParent());
    box.setDefaultButton(defaultQtButton(buttons));
    box.setEscapeButton(escapeQtButton(buttons));
    // Escape makes exec return the escape button set above, so dismissing the box still yields one
    // of the offered answers.
    return fromQtButton(box.exec());
}

MsgAnswer QtDialogService::messageWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                                           const QString& title, const std::function<void()>& help) {
    // Help is added to the Qt buttons only; default and escape still come from the caller's set,
    // so Enter and Escape never trigger Help.
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons) | QMessageBox::Help, dialogParent());
    box.setDefaultButton(defaultQtButton(buttons));
    box.setEscapeButton(escapeQtButton(buttons));
    // Help shows its text and the question comes back.
    for (;;) {
        // The same box is shown again after each Help click, with its buttons and text unchanged;
        // a null help callback makes Help just reopen the box.
        const int button = box.exec();
        if (button != QMessageBox::Help)
            return fromQtButton(button);
        if (help)
            help();
    }
}

MsgAnswer QtDialogService::messageWithLabels(const QString& text, MsgButtons buttons, MsgIcon icon,
                                            const QString& title, const QStringList& labels) {
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), dialogParent());
    box.setDefaultButton(defaultQtButton(buttons));
    box.setEscapeButton(escapeQtButton(buttons));
    // The buttons in the order the box shows them for these buttons' answers.
    const QMessageBox::StandardButton order[] = {QMessageBox::Ok,   QMessageBox::Yes,    QMessageBox::No,
                                                 QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore,
                                                 QMessageBox::Cancel};
    // Labels are used up in order by the buttons the box actually has: for YesNoCancel with three
    // labels, Yes gets labels[0], No labels[1] and Cancel labels[2]. Surplus labels are ignored
    // and leftover buttons keep Qt's text.
    qsizetype next = 0;
    for (const QMessageBox::StandardButton standard : order)
        if (QAbstractButton* button = box.button(standard); button && next < labels.size())
            button->setText(labels[next++]);
    return fromQtButton(box.exec());
}

std::optional<QString> QtDialogService::input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    // ok stays false when the user cancels, which gives nullopt; an accepted empty text is
    // returned as an empty string, not as nullopt.
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogService::chooseItem(const QString& prompt, const QString& title,
                                                   const QStringList& items, int current) {
    bool ok = false;
    // current is the index preselected in items; false makes the list non-editable, so an accepted
    // answer is one of items.
    const QString item = QInputDialog::getItem(dialogParent(), title, prompt, items, current, false, &ok);
    if (!ok)
        return std::nullopt;
    return item;
}

std::optional<QString> QtDialogService::chooseOpenFile(const QString& title, const QString& start,
                                                       const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(dialogParent(), title, start, filter);
    // Qt returns an empty name when the dialog is cancelled, which is turned into nullopt.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<ColorRef> QtDialogService::chooseColor(ColorRef initial) {
    const QColor color = QColorDialog::getColor(toQColor(initial), dialogParent());
    if (!color.isValid())
        return std::nullopt;
    return toColorRef(color);
}

std::optional<ColorRef> QtDialogService::chooseTitledColor(ColorRef initial, const QString& title) {
    const QColor color = QColorDialog::getColor(toQColor(initial), dialogParent(), title);
    if (!color.isValid())
        return std::nullopt;
    return toColorRef(color);
}

std::optional<QString> QtDialogService::chooseFolder(const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(dialogParent(), title, start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

bool QtDialogService::choosePrinter() {
    QPrintDialog dialog(m_printer.get(), dialogParent());
    // Returns true only for Accepted; nothing here records the choice, which lives in m_printer
    // alone.
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::printDialog(PrintDialogChoice& choice) {
    using C = PrintDialogChoice;
    QPrintDialog dialog(m_printer.get(), dialogParent());
    // Page size and page range are always offered; selection, collation and print-to-file depend
    // on the flags.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(choice.flags & C::kNoSelection))
        options |= QAbstractPrintDialog::PrintSelection;
    options |= QAbstractPrintDialog::PrintPageRange;
    if (choice.flags & C::kCollate)
        options |= QAbstractPrintDialog::PrintCollateCopies;
    // Without any printer the PDF file is the only sheet this system can give.
    if (!(choice.flags & C::kDisablePrintToFile) || QPrinterInfo::availablePrinters().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Bounds first, then the starting range inside them; kPageNums opens the dialog on the page
    // range, otherwise on all pages.
    dialog.setMinMax(choice.minPage, choice.maxPage);
    dialog.setFromTo(choice.fromPage, choice.toPage);
    dialog.setPrintRange(choice.flags & C::kPageNums ? QAbstractPrintDialog::PageRange
                                                      : QAbstractPrintDialog::AllPages);
    // On cancel, choice is left exactly as passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The range the user took; the printer applies copies and collation itself.
    choice.flags &= ~(C::kSelection | C::kPageNums);
    // Both range bits were cleared just before, so afterwards at most one is set; All pages, and
    // any other range, leave both clear and fromPage/toPage untouched.
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
        choice.flags |= C::kPageNums;
        choice.fromPage = dialog.fromPage();
        choice.toPage = dialog.toPage();
        break;
    case QAbstractPrintDialog::Selection: choice.flags |= C::kSelection; break;
    default: break;
    }
    return true;
}

namespace {

// The service holds a printer, which must go before the application object does.
void removeQtDialogs() {
    // The default is cleared before the object is destroyed so it never points at a deleted
    // service; a later installQtDialogs call would create a fresh one and register this routine
    // again.
    setDefaultDialogs(nullptr);
    installed().reset();
}

} // namespace

void installQtDialogs() {
    // A second call reuses the existing service and does not register the shutdown routine twice;
    // it only makes the service the default again.
    if (!installed()) {
        installed() = std::make_unique<QtDialogService>();
        qAddPostRoutine(removeQtDialogs);
    }
    setDefaultDialogs(installed().get());
}

QtDialogService* qtDialogs() {
    return installed().get();
}

} // namespace talur
