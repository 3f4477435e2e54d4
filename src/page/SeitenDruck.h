#pragma once
// Printing the open output pages: the page list, the print dialog with its page range, and each chosen
// page's DRUCKEN on a sheet of its own (one print job per page, as each page ends its job itself).
#include "page/AusgabeSeite.h"
#include "platform/core/DialogService.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace talur {

// An open window as the print command sees it: its name and, for an output page, its print routine.
struct DruckFenster {
    QString name;
    std::function<bool(const Druckauftrag&)> DRUCKEN;
};

// A new sheet for one page: a printer or PDF job, or any other target (a printer-kind recording in tests).
// nullptr when there is none; the page then reports the missing sheet.
using Blattquelle = std::function<std::unique_ptr<DrawTarget>()>;

class SeitenDruck {
public:
    // The dialog's flags while the user keeps all pages: no selection, collate, no printing to a file.
    static constexpr int32_t kAlleSeiten = 524308;

    // fenster: every open window in the order of the window collection; aktiv: the active child window.
    SeitenDruck(QList<DruckFenster> fenster, const QString& aktiv);

    // The output pages in print order: the windows whose names contain "mdiESEITE", then "mdiSEITE",
    // "mdiPSEITE" and "mdiMSEITE", each pass in the order of the collection.
    const QList<DruckFenster>& seiten() const { return m_seiten; }
    // 1-based position of the active window among the pages; 0 when it is none of them.
    int aktuelleSeite() const { return m_aktuell; }

    // Shows the print dialog: all pages, the current page as from and to. Throws RunError 32755 when the
    // user cancels.
    PrintDialogChoice dialog() const;
    // The pages that the dialog's choice prints: all while the flags are unchanged, else from ... to.
    QList<int> bereich(const PrintDialogChoice& wahl) const;
    // Prints the chosen pages in order, each on a new sheet. Returns the page numbers whose DRUCKEN ran
    // to its end.
    QList<int> drucken(const PrintDialogChoice& wahl, const Blattquelle& quelle) const;

private:
    QList<DruckFenster> m_seiten;
    int m_aktuell = 0;
};

} // namespace talur
