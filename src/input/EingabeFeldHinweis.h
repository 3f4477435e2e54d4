#pragma once
// While it lives, every box gets one more line that names the input field being stored: the data-access
// class names only the table's column ("Spalte A1 der Tabelle E2"), which the user does not see on the form.
// Sits over the dialog service that was in use and puts that one back at the end.
#include "platform/core/DialogService.h"

namespace talur {

class EingabeFeldHinweis : public DialogService {
public:
    EingabeFeldHinweis();
    ~EingabeFeldHinweis() override;
    EingabeFeldHinweis(const EingabeFeldHinweis&) = delete;
    EingabeFeldHinweis& operator=(const EingabeFeldHinweis&) = delete;

    // The line added to the boxes from now on; empty adds nothing.
    void setZeile(const QString& zeile) { m_zeile = zeile; }

    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    MsgAnswer messageWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                              const std::function<void()>& help) override;
    MsgAnswer messageWithLabels(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                const QStringList& labels) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> chooseItem(const QString& prompt, const QString& title, const QStringList& items,
                                      int current) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& start,
                                          const QString& filter) override;
    std::optional<ColorRef> chooseColor(ColorRef initial) override;
    std::optional<ColorRef> chooseTitledColor(ColorRef initial, const QString& title) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
    bool choosePrinter() override;
    bool printDialog(PrintDialogChoice& choice) override;

private:
    QString mitZeile(const QString& text) const;

    DialogService* m_innen = nullptr;  // the service the boxes go to
    DialogService* m_zurueck = nullptr; // what setDialogs gets back: nullptr when the default was in use
    QString m_zeile;
};

} // namespace talur
