#pragma once
// The menu "&?" of the main window: its items are enabled while their files lie in the program folder
// (looked at on every opening of the menu); Help shows the help window at the topic of what is active,
// ReadMe and Hinweise open their documents with the desktop's default application. What each does is
// HelpCommands'; this lends them the help window, the active windows and the desktop.
#include "shell/HelpCommands.h"
#include "shell/frmHILFE.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QWidget;

namespace talur {

class frmMAIN;
class MainRecords;

// The help context number of what the user works in: the nearest number from the active control up to
// the active child window (the "HelpContextID" property, else the number of a window of the program by its
// name), else the main window's. 0 when nothing has one.
int helpContextOf(const QWidget* activeControl, const QWidget* activeChild, const QWidget* mainWindow);

class MainHelp : public QObject, private HelpView {
    Q_OBJECT
public:
    // Attaches the items of "&?" and gives the Save question's Help button its topic.
    MainHelp(frmMAIN& main, MainRecords& records);

    void mnuFRAGEZEICHEN_Click();
    void mnuHILFE_Click();
    void mnuREADME_Click();
    void mnuHINWEISE_Click();

    // The help window at a topic; modal while a box waits for its answer. False when the help document
    // cannot be read (the error box was shown).
    bool showHelp(int topic, bool modal = false) { return m_commands.showHelp(topic, modal); }
    frmHILFE* helpWindow() const { return m_window; }

    // Opens a document with the desktop's default application, false when none took it; replaceable in tests.
    void setOpener(std::function<bool(const QUrl&)> opener);

    static constexpr int kSaveTopic = HelpCommands::kSaveTopic;

private:
    // HelpView
    bool loadTopic(const QString& path, int topic) override;
    void presentHelp(bool modal) override;
    bool openDocument(const QUrl& url) override;

    frmMAIN& m_main;
    HelpCommands m_commands;
    QPointer<frmHILFE> m_window;
    std::function<bool(const QUrl&)> m_opener;
};

} // namespace talur
