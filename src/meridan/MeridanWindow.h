#pragma once
// MERIDAN's window: the first-start page that sets up the folders and the project list that creates
// projects and starts TALUR. Thin: every decision is Meridan's, every box goes through dialogs().
#include "meridan/Meridan.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace talur {

class MeridanWindow : public QWidget {
    Q_OBJECT
public:
    explicit MeridanWindow(Meridan& meridan, QWidget* parent = nullptr);

    // Shows the first-start page when the folders are not usable, else the project list.
    void showStart();
    void showSetup();
    void showProjects();
    // The project selected in the list; empty when none.
    QString selectedProject() const;
    void selectProject(const QString& name);

signals:
    // TALUR runs: MERIDAN ends.
    void talurStarted();

private:
    QWidget* makeSetupPage();
    QWidget* makeProjectsPage();
    void browse(QLineEdit* edit, const QString& title);
    void setUp();
    void fillProjects();
    void updateButtons();
    void newProject();
    void start();
    void warn(const QString& text);
    void fitToScreen();

    Meridan& m_meridan;
    const MeridanTexts& m_texts;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_reason = nullptr;
    QLineEdit* m_settingsEdit = nullptr;
    QLineEdit* m_projectsEdit = nullptr;
    QPushButton* m_setupCancel = nullptr;
    QLabel* m_projectsHeading = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_startButton = nullptr;
};

} // namespace talur
