/*
 * Puts an extra line under every message box for as long as the object lives. The constructor
 * installs it as the global dialog service in place of the current one, and the destructor
 * reinstalls what was there. Lifetimes therefore have to nest. The three message variants append
 * the line set by setZeile and forward to the previous service; every other dialog is forwarded
 * unchanged.
 */
#include "input/EingabeFeldHinweis.h"

#include "platform/core/RunError.h"

namespace talur {

EingabeFeldHinweis::EingabeFeldHinweis() {
    // Keeps the service currently answering, whether an installed one or the default.
    m_innen = &dialogs();
    // Whether a service was installed or the default one answered: only the former is installed again.
    setDialogs(nullptr);
    // After clearing, dialogs() returns the default. If that is the same object as before, no
    // service had been installed, and the destructor restores nullptr instead of pinning the
    // default.
    m_zurueck = &dialogs() == m_innen ? nullptr : m_innen;
    setDialogs(this);
}

EingabeFeldHinweis::~EingabeFeldHinweis() {
    setDialogs(m_zurueck);
}

QString EingabeFeldHinweis::mitZeile(const QString& text) const {
    // An empty line leaves the text as it is. Otherwise the line follows the text after a line
    // break.
    return m_zeile.isEmpty() ? text : text + kLineBreak + m_zeile;
}

MsgAnswer EingabeFeldHinweis::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                      const QString& title) {
    return m_innen->message(mitZeile(text), buttons, icon, title);
}

MsgAnswer EingabeFeldHinweis::messageWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                                              const QString& title, const std::function<void()>& help) {
    return m_innen->messageWithHelp(mitZeile(text), buttons, icon, title, help);
}

MsgAnswer EingabeFeldHinweis::messageWithLabels(const QString& text, MsgButtons buttons, MsgIcon icon,
                                                const QString& title, const QStringList& labels) {
    return m_innen->messageWithLabels(mitZeile(text), buttons, icon, title, labels);
}

std::optional<QString> EingabeFeldHinweis::input(const QString& prompt, const QString& title,
                                                 const QString& defaultText) {
    // Input prompts and the choosers get no extra line; only the message boxes carry it.
    return m_innen->input(prompt, title, defaultText);
}

std::optional<QString> EingabeFeldHinweis::chooseItem(const QString& prompt, const QString& title,
                                                      const QStringList& items, int current) {
    return m_innen->chooseItem(prompt, title, items, current);
}

std::optional<QString> EingabeFeldHinweis::chooseOpenFile(const QString& title, const QString& start,
                                                          const QString& filter) {
    return m_innen->chooseOpenFile(title, start, filter);
}

std::optional<ColorRef> EingabeFeldHinweis::chooseColor(ColorRef initial) {
    return m_innen->chooseColor(initial);
}

std::optional<ColorRef> EingabeFeldHinweis::chooseTitledColor(ColorRef initial, const QString& title) {
    return m_innen->chooseTitledColor(initial, title);
}

std::optional<QString> EingabeFeldHinweis::chooseFolder(const QString& title, const QString& start) {
    return m_innen->chooseFolder(title, start);
}

bool EingabeFeldHinweis::choosePrinter() {
    return m_innen->choosePrinter();
}

bool EingabeFeldHinweis::printDialog(PrintDialogChoice& choice) {
    return m_innen->printDialog(choice);
}

} // namespace talur
