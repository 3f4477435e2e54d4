/*
 * Maps each HelpDocument to a fixed HTML file in the program folder and indexes the help
 * document's topics: load collects the N of every thema<N> anchor, and url turns a known topic
 * into that anchor as its fragment.
 */
#include "shell/HelpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace talur {

QString helpFileName(HelpDocument document) {
    switch (document) {
    case HelpDocument::Hilfe:
        return QStringLiteral("TALUR_HILFE.html");
    case HelpDocument::ReadMe:
        return QStringLiteral("TALUR.html");
    case HelpDocument::Hinweise:
        return QStringLiteral("TALUR_H.html");
    }
    return {};
}

QString helpFilePath(const QString& programFolder, HelpDocument document) {
    return QDir(programFolder).filePath(helpFileName(document));
}

bool helpFileExists(const QString& programFolder, HelpDocument document) {
    const QFileInfo info(helpFilePath(programFolder, document));
    return info.isFile() && info.isReadable();
}

QString HelpTopics::anchorName(int topic) {
    return QStringLiteral("thema%1").arg(topic);
}

bool HelpTopics::load(const QString& path) {
    // The path is kept and the topics cleared before opening, so after a failed load url still
    // names the file and matches no stale topic.
    m_path = path;
    m_topics.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Case-insensitive, so both <a name="thema34"> and <a ID="thema34"> yield 34.
    static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*(?:name|id)\\s*=\\s*\"thema(\\d+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = anchor.globalMatch(text); it.hasNext();) {
        const int topic = it.next().captured(1).toInt();
        // Zero and repeats are skipped, so each section appears once, in document order.
        if (topic > 0 && !m_topics.contains(topic))
            m_topics << topic;
    }
    return true;
}

QUrl HelpTopics::url(int topic) const {
    QUrl url = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath());
    if (hasTopic(topic))
        url.setFragment(anchorName(topic));
    return url;
}

} // namespace talur
