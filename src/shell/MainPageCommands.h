#pragma once
// The command panels of the output page on the main window: Drucken (11) prints the open pages through
// the print dialog, Kopie (12) saves the active child window as a bitmap file, Word (13) sends its
// pictures to the word processor as a document. AutoCAD (14) has no command. Each command is made of steps
// (PanelSteps): after an error OK goes on with the next step; a step whose input failed does nothing.
#include "page/SeitenDruck.h"
#include "page/WordUebertragung.h"

#include <QObject>
#include <functional>

namespace talur {

class frmMAIN;

class MainPageCommands : public QObject {
    Q_OBJECT
public:
    // Installs the three commands on the main window's panels.
    explicit MainPageCommands(frmMAIN& main);

    void drucken();
    void kopie();
    void word();

    // Where screenshots and documents go: PROJEKTSPFAD / project / "JPG".
    QString screenshotFolder() const;
    // The document the last Word command wrote; empty before.
    QString lastDocument() const { return m_lastDocument; }

    // A new sheet for each printed page; by default a job on the printer chosen in the print dialog.
    void setSheetSource(Blattquelle source) { m_sheets = std::move(source); }
    // Opens a document with the desktop's application for its type; false when there is none.
    void setDocumentOpener(std::function<bool(const QString&)> opener) { m_open = std::move(opener); }
    // The index-th picture for the Word document; by default the window's own (WordBilder::bild).
    using PictureSource = std::function<WordBild(WordBilder&, int)>;
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }

private:
    QWidget* activeChild() const;
    QString panelText(int index) const;

    frmMAIN& m_main;
    Blattquelle m_sheets;
    std::function<bool(const QString&)> m_open;
    PictureSource m_pictures;
    QString m_lastDocument;
};

} // namespace talur
