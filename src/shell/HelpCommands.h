#pragma once
// The help commands without their windows: which topic the window the user works in maps to, which
// items of "&?" are enabled, the help window at a topic, ReadMe and Hinweise with the desktop's
// application, and the Help button of the Save question. The main window lends its help window and the
// desktop through HelpView; every box goes through the dialog service.
#include "shell/HelpFiles.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace talur {

class RunContext;

// A window or control as the help sees it: its name, and its own help context number (0 when it has none).
struct HelpOwner {
    QString name;
    int number = 0;
};

struct HelpMenuStates {
    bool hilfe = false;
    bool readMe = false;
    bool hinweise = false;
};

class HelpView {
public:
    virtual ~HelpView() = default;
    // Loads the help window at the topic of the document; false when the document cannot be read.
    virtual bool loadTopic(const QString& path, int topic) = 0;
    // Shows the loaded help window; modal while a box waits for its answer.
    virtual void presentHelp(bool modal) = 0;
    // Opens a document with the desktop's default application; false when none took it.
    virtual bool openDocument(const QUrl& url) = 0;
};

class HelpCommands {
public:
    HelpCommands(const RunContext& context, HelpView& view);

    // The topic of an owner: its own number, else the number of a window of the program by its name; 0.
    static int topicOf(const HelpOwner& owner);
    // The nearest topic from the active control up to the active child window (chain, in that order),
    // else the main window's; 0 when nothing has one (the contents).
    static int topicOf(const QList<HelpOwner>& chain, const HelpOwner& mainWindow);

    // The items of "&?": enabled while their files lie in the program folder.
    HelpMenuStates menuStates() const;
    // The help window at a topic. False when the help document cannot be read (the error box was shown).
    bool showHelp(int topic, bool modal = false);
    // ReadMe or Hinweise; when no application opens it, a box says where the file is.
    void openDocument(HelpDocument document, const QString& title);
    // The Save question's Help: its topic when the help document is there, else the short explanation.
    void saveQuestionHelp(const QString& title);
    // The short explanation of compaction, in a box with that title.
    static void explainCompaction(int sprache, const QString& title);

    static constexpr int kSaveTopic = 34;

private:
    const RunContext& m_context;
    HelpView& m_view;
};

} // namespace talur
