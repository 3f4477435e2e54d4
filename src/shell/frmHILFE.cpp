/*
 * Builds the help window and moves it between topics of a help document. The constructor lays out
 * Contents, Back and Forward above an optional hint line and a text browser. Back and Forward
 * follow the browser's history through its availability signals. showTopic loads a HelpTopics from
 * a path, keeps it only when the load succeeds, opens the URL for the topic, and shows the hint
 * when the topic has no section. The Contents button opens topic 0 of whatever was loaded last.
 */
#include "shell/frmHILFE.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace talur {

frmHILFE::frmHILFE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHILFE"));
    setWindowTitle(QStringLiteral("?/Hilfe"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    m_contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    m_contents->setObjectName(QStringLiteral("cmdINHALT"));
    m_back = new QPushButton(QStringLiteral("&Zurück"), this);
    m_back->setObjectName(QStringLiteral("cmdZURUECK"));
    m_forward = new QPushButton(QStringLiteral("&Vorwärts"), this);
    m_forward->setObjectName(QStringLiteral("cmdVOR"));
    // Without autoDefault, Enter inside the window does not press any of these buttons.
    for (QPushButton* button : {m_contents, m_back, m_forward})
        button->setAutoDefault(false);
    // Both stay disabled until the browser reports history through the signals connected below.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblHINWEIS"));
    m_hint->setWordWrap(true);
    m_hint->hide();

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHILFE"));
    // Links to outside the document are handed to the system's browser.
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_hint);
    layout->addWidget(m_browser, 1);

    connect(m_contents, &QPushButton::clicked, this, [this] {
        // Topic 0 is the table of contents; the hint is hidden because the contents are now shown
        // on request.
        m_browser->setSource(m_topics.url(0));
        m_browser->verticalScrollBar()->setValue(0);
        m_hint->hide();
    });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);

    // A reading width and most of the screen's height, whatever the screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    resize(qMin(760, screen.width() * 9 / 10), screen.height() * 8 / 10);
}

bool frmHILFE::showTopic(const QString& path, int topic) {
    // Loading into a local copy leaves the current topics untouched when the load fails.
    HelpTopics topics;
    if (!topics.load(path))
        return false;
    m_topics = topics;
    m_topic = topic;
    // Topic 0 always counts as found, since it is the contents.
    m_found = topic == 0 || m_topics.hasTopic(topic);
    const QUrl url = m_topics.url(topic);
    // The same document at another place: setSource would only move when the fragment differs.
    if (m_browser->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        m_browser->reload();
    m_browser->setSource(url);
    // A URL without a fragment starts at the top of the document.
    if (url.fragment().isEmpty())
        m_browser->verticalScrollBar()->setValue(0);
    // The text is always set; only its visibility depends on whether the topic was found.
    m_hint->setText(QStringLiteral("Zu diesem Thema (Nr. %1) gibt es keinen Abschnitt; gezeigt wird das "
                                   "Inhaltsverzeichnis.")
                        .arg(topic));
    m_hint->setVisible(!m_found);
    return true;
}

} // namespace talur
