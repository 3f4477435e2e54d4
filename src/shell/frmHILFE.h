#pragma once
// The help window: the program's HTML help document with Contents, Back and Forward. It opens at a topic
// by its help context number; a number without a section opens the contents and says so.
#include "shell/HelpFiles.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace talur {

class frmHILFE : public QDialog {
    Q_OBJECT
public:
    explicit frmHILFE(QWidget* parent = nullptr);

    // Shows the document at the topic; false when the document cannot be read (the window is unchanged).
    bool showTopic(const QString& path, int topic);
    // The topic asked for last, and whether the document has a section for it.
    int topic() const { return m_topic; }
    bool topicFound() const { return m_found; }
    const HelpTopics& topics() const { return m_topics; }

    QTextBrowser* browser() const { return m_browser; }
    QLabel* lblHINWEIS() const { return m_hint; }
    QPushButton* cmdINHALT() const { return m_contents; }

private:
    HelpTopics m_topics;
    QTextBrowser* m_browser;
    QLabel* m_hint;
    QPushButton* m_contents;
    QPushButton* m_back;
    QPushButton* m_forward;
    int m_topic = 0;
    bool m_found = true;
};

} // namespace talur
