#pragma once
// The page commands on the main window's command panels: Drucken (11), Kopie (12) and Word (13); what
// they do is PageCommands'. This lends them the child windows of the MDI area and the window's lock.
// AutoCAD (14) has no command.
#include "shell/PageCommands.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <utility>

namespace talur {

class frmMAIN;

class MainPageCommands : public QObject, private PageCommandsView {
    Q_OBJECT
public:
    // Installs the three commands on the main window's panels.
    explicit MainPageCommands(frmMAIN& main);

    void drucken() { m_commands.drucken(); }
    void kopie() { m_commands.kopie(); }
    void word() { m_commands.word(); }

    QString screenshotFolder() const { return m_commands.screenshotFolder(); }
    QString lastDocument() const { return m_commands.lastDocument(); }

    void setSheetSource(Blattquelle source) { m_commands.setSheetSource(std::move(source)); }
    void setDocumentOpener(std::function<bool(const QString&)> opener) {
        m_commands.setDocumentOpener(std::move(opener));
    }
    void setPictureSource(PageCommands::PictureSource source) { m_commands.setPictureSource(std::move(source)); }

private:
    // PageCommandsView
    bool locked() const override;
    void lock(bool locked) override;
    QString panelText(int index) const override;
    QList<DruckFenster> printWindows() const override;
    QString activeWindow() const override;
    QImage grabActive() const override;
    std::optional<WordBilder> activePictures() const override;

    frmMAIN& m_main;
    PageCommands m_commands;
    // Each menu's own enabled state while the window is locked.
    QList<std::pair<QPointer<QAction>, bool>> m_menus;
};

} // namespace talur
