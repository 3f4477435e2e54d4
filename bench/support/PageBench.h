#pragma once
// Common ground of the page benchmarks: an empty project database as the working copy, dialogs that answer
// without showing anything, and the German number settings the page is measured with.
#include "platform/core/DialogService.h"
#include "platform/core/Services.h"
#include "records/DbSchema.h"
#include "records/RunContext.h"

#include <QLocale>
#include <QTemporaryDir>

namespace talur::bench {

struct LeeresProjekt {
    QTemporaryDir ordner;
    RunContext kontext;

    LeeresProjekt() {
        const QString pfad = ordner.filePath(QStringLiteral("TALUR.db"));
        DbSchema::create(pfad, DbKind::Project);
        kontext.cnnX.open(pfad);
        kontext.cnnX.setDiskSync(false); // as start-up opens the working copy
        kontext.setProject(ordner.path(), QStringLiteral("TE0000.00"), QStringLiteral("Dr. Weber"));
        kontext.setLanguage(3, QStringLiteral(","));
    }
};

// Questions get Yes, boxes OK; every other dialog is cancelled.
class StilleDialoge : public DialogService {
public:
    MsgAnswer message(const QString&, MsgButtons b, MsgIcon, const QString&) override {
        return b == MsgButtons::YesNo || b == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<ColorRef> chooseColor(ColorRef) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter() override { return false; }
};

// German numbers, silent dialogs and no waits while it lives; made in main after the application.
class SeitenUmgebung {
public:
    SeitenUmgebung() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        regionalSettings().decimalSeparator = QLatin1Char(',');
        setDialogs(&m_dialoge);
        setWaitScale(0.0);
    }
    ~SeitenUmgebung() { setDialogs(nullptr); }
    SeitenUmgebung(const SeitenUmgebung&) = delete;
    SeitenUmgebung& operator=(const SeitenUmgebung&) = delete;

private:
    StilleDialoge m_dialoge;
};

} // namespace talur::bench
