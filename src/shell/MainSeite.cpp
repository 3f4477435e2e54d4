// The output page's dialogs on the main window: the page chooser of the command panel and the display
// options that a click on the page or on one of its diagrams opens.
#include "page/Seitenwahl.h"
#include "page/frmANZEIGEN.h"
#include "page/frmKONTEXT.h"
#include "page/frmKONTEXT11.h"
#include "page/frmKONTEXT12.h"
#include "page/mdiSEITE1.h"
#include "shell/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace talur {

// The page the dialogs act on: the main window's active child window when it is a page. Its current
// window, since a dialog of its own has the focus while the user chooses.
mdiSEITE1* frmMAIN::currentPage() const {
    QMdiSubWindow* window = m_mdi->currentSubWindow();
    return window ? qobject_cast<mdiSEITE1*>(window->widget()) : nullptr;
}

void frmMAIN::showPageChooser() {
    QList<QPointer<QMdiSubWindow>> windows;
    QStringList names;
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        windows << window;
        names << (window->widget() ? window->widget()->objectName() : window->objectName());
    }
    QMdiSubWindow* current = m_mdi->currentSubWindow();
    const QString active = current && current->widget() ? current->widget()->objectName() : QString();
    const QList<int> pages = seitenListe(names);
    auto show = [this, windows, pages](int chosen) {
        // Windows closed while the chooser was open are passed over.
        for (int index : pages)
            if (index != chosen && windows[index])
                windows[index]->hide();
        if (QMdiSubWindow* window = windows[chosen]) {
            window->showMaximized();
            m_mdi->setActiveSubWindow(window);
            if (window->widget())
                window->widget()->setFocus();
        }
    };
    auto* dialog = new frmANZEIGEN(Seitenwahl(names, active), SPRACHE(), show, this);
    dialog->show();
}

void frmMAIN::showPageOptions(const KontextAnfrage& request) {
    auto apply = [this](const KontextWahl& choice) {
        if (mdiSEITE1* shown = currentPage())
            shown->KONTEXT(choice.HBOKF, choice.HBOKFS, choice.FARBEMDI, choice.FARBEPIC);
    };
    auto* dialog = new frmKONTEXT(KontextSeite(request.tagBOKF, request.tagBOKFS, request.farbeSeite, request.farbeBild),
                                  SPRACHE(), apply, this);
    dialog->show();
}

void frmMAIN::showPictureOptions(int picture) {
    mdiSEITE1* shown = currentPage();
    if (!shown || !shown->seite().geladen())
        return;
    QPointer<mdiSEITE1> page(shown);
    auto redraw = [page](int number) {
        if (page)
            page->BILD(number);
    };
    const int32_t record = shown->seite().daten().ID;
    if (picture == 11) {
        frmKONTEXT11 dialog(m_context, record, redraw, this);
        dialog.exec();
    } else if (picture == 12) {
        frmKONTEXT12 dialog(m_context, record, redraw, this);
        dialog.exec();
    }
}

} // namespace talur
