#pragma once
// The command panels of the output page without their windows: Drucken (11) prints the open pages through
// the print dialog, Kopie (12) saves the window in front as a bitmap file, Word (13) sends its pictures to
// the word processor as a document. Each command is made of steps (PanelSteps): after an error OK goes on
// with the next step; a step whose input failed does nothing. The main window lends its child windows,
// its panels and its lock through PageCommandsView; every box goes through the dialog service.
#include "page/SeitenDruck.h"
#include "page/WordUebertragung.h"

#include <QImage>
#include <functional>
#include <optional>

namespace talur {

class RunContext;

class PageCommandsView {
public:
    virtual ~PageCommandsView() = default;
    // Whether the main window is locked (a page loads or the pages print).
    virtual bool locked() const = 0;
    // Locks or frees menus, command panels and closing while the pages print or draw their pictures.
    virtual void lock(bool locked) = 0;
    virtual QString panelText(int index) const = 0;
    // The open child windows in the order they were made, each output page with its print routine, and
    // the name of the one in front.
    virtual QList<DruckFenster> printWindows() const = 0;
    virtual QString activeWindow() const = 0;
    // The window in front (its frame included) as the screen shows it, or the main window when none is.
    virtual QImage grabActive() const = 0;
    // The pictures of the child window in front; nullopt when there is none.
    virtual std::optional<WordBilder> activePictures() const = 0;
};

class PageCommands {
public:
    PageCommands(const RunContext& context, PageCommandsView& view);

    void drucken();
    void kopie();
    void word();

    // Where screenshots and documents go: PROJEKTSPFAD / project / "JPG".
    QString screenshotFolder() const;
    // The document the last Word command wrote; empty before.
    QString lastDocument() const { return m_lastDocument; }

    // A new sheet for each printed page (the main window's: a job on the printer chosen in the print dialog).
    void setSheetSource(Blattquelle source) { m_sheets = std::move(source); }
    // Opens a document with the desktop's application for its type; false when there is none. Without
    // one the Word command only says where the document is.
    void setDocumentOpener(std::function<bool(const QString&)> opener) { m_open = std::move(opener); }
    // The index-th picture for the Word document; by default the window's own (WordBilder::bild).
    using PictureSource = std::function<WordBild(WordBilder&, int)>;
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }

    // The name Kopie proposes for the record panel's text: characters a file name cannot hold become "_".
    static QString fileNamePart(const QString& text);

private:
    int sprache() const;

    const RunContext& m_context;
    PageCommandsView& m_view;
    Blattquelle m_sheets;
    std::function<bool(const QString&)> m_open;
    PictureSource m_pictures;
    QString m_lastDocument;
};

} // namespace talur
