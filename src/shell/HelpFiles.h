#pragma once
// The help document, the read-me and the notes in the program folder, and the topics of the help
// document. The help document is HTML; each topic is a section that begins with an anchor "thema<N>",
// N its help context number. Topic 0 is the contents (the top of the document).
#include <QList>
#include <QString>
#include <QUrl>

namespace talur {

enum class HelpDocument { Hilfe, ReadMe, Hinweise };

// The file name in the program folder.
QString helpFileName(HelpDocument document);
QString helpFilePath(const QString& programFolder, HelpDocument document);
// The file is there and may be read.
bool helpFileExists(const QString& programFolder, HelpDocument document);

class HelpTopics {
public:
    static QString anchorName(int topic);

    // Reads the topics of a help document; false (and no topics) when it cannot be read.
    bool load(const QString& path);
    const QString& path() const { return m_path; }
    const QList<int>& topics() const { return m_topics; }
    bool hasTopic(int topic) const { return topic > 0 && m_topics.contains(topic); }
    // The place of the topic in the document; the contents for 0 and for a number without a section.
    QUrl url(int topic) const;

private:
    QString m_path;
    QList<int> m_topics;
};

} // namespace talur
