/*
 * Builds MERIDAN's two-page window on a QStackedWidget: page 0 sets up the settings and projects
 * folders, and page 1 lists the projects and starts TALUR. Both pages are created once in the
 * constructor. showSetup and showProjects refresh a page's contents from Meridan and switch the
 * index, so the addWidget order there fixes which index is which. Every action asks Meridan and
 * shows any non-empty result through warn. Each list row keeps two values in Qt::UserRole, the
 * project name on the project column and whether it can start on the state column, which selection
 * and the start button read back.
 */
#include "meridan/MeridanWindow.h"

#include "platform/core/DialogService.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace talur {

namespace {

// Column indices in the order of the header labels set in makeProjectsPage; fillProjects loops
// over them by value, so ColFolder must stay last.
enum Column { ColProject, ColRecords, ColState, ColFolder };

// A bold, wrapping label at 1.3 times the inherited point size, e.g. 9 pt becomes 11.7 pt; the
// caller sets the text.
QLabel* heading(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

MeridanWindow::MeridanWindow(Meridan& meridan, QWidget* parent)
    : QWidget(parent), m_meridan(meridan), m_texts(meridan.texts()) {
    setWindowTitle(m_texts.windowTitle());
    m_pages = new QStackedWidget(this);
    // The setup page becomes index 0 and the list index 1; showSetup and showProjects switch by
    // these numbers.
    m_pages->addWidget(makeSetupPage());
    m_pages->addWidget(makeProjectsPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    fitToScreen();
}

// Room for the list on a 1366 x 768 laptop, also when everything is drawn half as large again.
void MeridanWindow::fitToScreen() {
    // Starts at 820 x 480 and shrinks each side to 90% of the screen's available area when that is
    // smaller. With 800 x 500 available, room is 720 x 450 and the window becomes 720 x 450; on a
    // larger screen 820 x 480 stays.
    QSize size(820, 480);
    // Without a screen the fixed size is used unchanged.
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        size = size.boundedTo(room);
    }
    resize(size);
}

QWidget* MeridanWindow::makeSetupPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* title = heading(page);
    title->setText(m_texts.welcome());
    layout->addWidget(title);
    m_reason = new QLabel(page);
    m_reason->setObjectName(QStringLiteral("setupReason"));
    m_reason->setWordWrap(true);
    layout->addWidget(m_reason);
    auto* intro = new QLabel(m_texts.setupIntro(), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    // edit is a reference to the member pointer, so the new QLineEdit is stored in m_settingsEdit
    // or m_projectsEdit; the button's lambda then copies that pointer and the title.
    const auto folderRow = [&](QLineEdit*& edit, const char* name, const QString& label,
                               const QString& title) {
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        auto* button = new QPushButton(m_texts.browse(), page);
        connect(button, &QPushButton::clicked, this, [this, edit, title] { browse(edit, title); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        form->addRow(label, row);
    };
    folderRow(m_settingsEdit, "settingsEdit", m_texts.settingsLabel(), m_texts.chooseSettingsFolder());
    folderRow(m_projectsEdit, "projectsEdit", m_texts.projectsLabel(), m_texts.chooseProjectsFolder());
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* create = new QPushButton(m_texts.create(), page);
    create->setObjectName(QStringLiteral("createButton"));
    create->setDefault(true);
    connect(create, &QPushButton::clicked, this, &MeridanWindow::setUp);
    buttons->addWidget(create);
    m_setupCancel = new QPushButton(m_texts.cancel(), page);
    // Cancel returns to the list without storing anything; showSetup hides it while a setup reason
    // exists.
    connect(m_setupCancel, &QPushButton::clicked, this, &MeridanWindow::showProjects);
    buttons->addWidget(m_setupCancel);
    auto* quit = new QPushButton(m_texts.quit(), page);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    return page;
}

QWidget* MeridanWindow::makeProjectsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_projectsHeading = heading(page);
    layout->addWidget(m_projectsHeading);

    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("projectTree"));
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setHeaderLabels(
        {m_texts.columnProject(), m_texts.columnRecords(), m_texts.columnState(), m_texts.columnFolder()});
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &MeridanWindow::updateButtons);
    // Activating a row (double-click or Enter, as the platform defines it) goes the same way as
    // the start button.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { start(); });
    layout->addWidget(m_tree, 1);
    m_empty = new QLabel(m_texts.noProjects(), page);
    layout->addWidget(m_empty);

    auto* buttons = new QHBoxLayout;
    // Creates a named button that calls slot on click; the generic slot parameter lets the same
    // helper take both MeridanWindow members and QWidget::close.
    const auto add = [&](const QString& text, const char* name, auto slot) {
        auto* button = new QPushButton(text, page);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    add(m_texts.newProject(), "newProjectButton", &MeridanWindow::newProject);
    add(m_texts.refresh(), "refreshButton", &MeridanWindow::fillProjects);
    add(m_texts.settings(), "foldersButton", &MeridanWindow::showSetup);
    buttons->addStretch(1);
    // Kept so updateButtons can enable it only for a startable selection.
    m_startButton = add(m_texts.startTalur(), "startButton", &MeridanWindow::start);
    m_startButton->setDefault(true);
    add(m_texts.quit(), "quitButton", &QWidget::close);
    layout->addLayout(buttons);
    return page;
}

void MeridanWindow::showStart() {
    if (m_meridan.needsSetup())
        showSetup();
    else
        showProjects();
}

void MeridanWindow::showSetup() {
    const QString reason = m_meridan.setupReason();
    m_reason->setText(reason);
    m_reason->setVisible(!reason.isEmpty());
    // Both fields are refilled with the suggestions on every visit, so earlier edits are
    // discarded.
    m_settingsEdit->setText(QDir::toNativeSeparators(m_meridan.suggestedSettingsFolder()));
    m_projectsEdit->setText(QDir::toNativeSeparators(m_meridan.suggestedProjectsFolder()));
    // Back to the list only when there is one to go back to.
    m_setupCancel->setVisible(reason.isEmpty());
    m_pages->setCurrentIndex(0);
}

void MeridanWindow::showProjects() {
    m_projectsHeading->setText(m_texts.projectsIn(QDir::toNativeSeparators(m_meridan.projectsFolder())));
    fillProjects();
    m_pages->setCurrentIndex(1);
}

void MeridanWindow::browse(QLineEdit* edit, const QString& title) {
    // The chooser starts at the field's current text; a cancelled chooser returns no value and
    // leaves the field as it was.
    if (const std::optional<QString> folder = dialogs().chooseFolder(title, edit->text()))
        edit->setText(QDir::toNativeSeparators(*folder));
}

void MeridanWindow::setUp() {
    // On a problem the setup page stays open with what was typed, so the user can correct it.
    const QString problem = m_meridan.setUp(m_settingsEdit->text(), m_projectsEdit->text());
    if (!problem.isEmpty()) {
        warn(problem);
        return;
    }
    showProjects();
}

void MeridanWindow::fillProjects() {
    // The selection is read before clear so the same project is selected again after a refresh;
    // when nothing was selected, the current project is selected instead.
    const QString keep = selectedProject();
    m_tree->clear();
    for (const ProjectEntry& entry : m_meridan.projects()) {
        auto* item = new QTreeWidgetItem(m_tree);
        item->setText(ColProject, entry.name);
        // The name is also stored as data, and lookups by name read this stored value rather than
        // the displayed text.
        item->setData(ColProject, Qt::UserRole, entry.name);
        // A negative count is shown as a dash, e.g. -1 becomes –; 0 and up are shown as numbers.
        item->setText(ColRecords, entry.records >= 0 ? QString::number(entry.records) : QStringLiteral("–"));
        item->setTextAlignment(ColRecords, Qt::AlignRight | Qt::AlignVCenter);
        QString state = m_texts.state(entry);
        // The user's current project gets a suffix on its state and a bold name.
        if (entry.name == m_meridan.currentProject()) {
            state += QStringLiteral(" (") + m_texts.current() + QStringLiteral(")");
            QFont font = item->font(ColProject);
            font.setBold(true);
            item->setFont(ColProject, font);
        }
        item->setText(ColState, state);
        item->setToolTip(ColState, state);
        item->setText(ColFolder, QDir::toNativeSeparators(entry.folder));
        item->setToolTip(ColFolder, item->text(ColFolder));
        // updateButtons reads this flag back to enable the start button.
        item->setData(ColState, Qt::UserRole, entry.canStart());
        // Rows that cannot start get a warning icon and every column drawn in the palette's
        // disabled text colour, but they stay selectable.
        if (!entry.canStart()) {
            item->setIcon(ColState, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            for (int column = 0; column < m_tree->columnCount(); ++column)
                item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        }
    }
    // Sizes every column except the folder column, which stretches as the last section; the state
    // column is then capped at 50 average character widths, e.g. 350 px at 7 px per character.
    for (int column = ColProject; column < ColFolder; ++column)
        m_tree->resizeColumnToContents(column);
    // A long damage report stays readable in its tool tip without pushing the folder out of sight.
    m_tree->setColumnWidth(ColState,
                           qMin(m_tree->columnWidth(ColState), fontMetrics().averageCharWidth() * 50));
    // The empty-list note shows only when no rows were added.
    m_empty->setVisible(m_tree->topLevelItemCount() == 0);
    selectProject(keep.isEmpty() ? m_meridan.currentProject() : keep);
    // Called explicitly because selectProject changes nothing when the name is not in the list,
    // and then no selection signal updates the button.
    updateButtons();
}

QString MeridanWindow::selectedProject() const {
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    // Reads the name from the stored data, not the displayed text; only the first selected item
    // counts.
    return items.isEmpty() ? QString() : items.first()->data(ColProject, Qt::UserRole).toString();
}

void MeridanWindow::selectProject(const QString& name) {
    // Linear search by stored name; with no match the selection is left as it is.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_tree->topLevelItem(i);
        if (item->data(ColProject, Qt::UserRole).toString() == name) {
            m_tree->setCurrentItem(item);
            m_tree->scrollToItem(item);
            return;
        }
    }
}

void MeridanWindow::updateButtons() {
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    // Start is enabled only when a row is selected and its stored start flag is true.
    m_startButton->setEnabled(!items.isEmpty() && items.first()->data(ColState, Qt::UserRole).toBool());
}

void MeridanWindow::newProject() {
    const std::optional<QString> name =
        dialogs().input(m_texts.newProjectPrompt(), m_texts.newProjectTitle(), {});
    // A cancelled input dialog returns no value and nothing is created.
    if (!name)
        return;
    const QString problem = m_meridan.createProject(*name);
    fillProjects(); // a folder made before a later step failed is shown as it is
    if (!problem.isEmpty()) {
        warn(problem);
        return;
    }
    // Selects by the trimmed input, so a name typed as " Alpha " is looked up as "Alpha".
    selectProject(name->trimmed());
}

void MeridanWindow::start() {
    // The selected name, empty when none, goes to Meridan, which decides whether TALUR may start.
    const QString problem = m_meridan.startTalur(selectedProject());
    if (!problem.isEmpty()) {
        // The list is refilled before the warning so it shows what the failed attempt left behind.
        fillProjects();
        warn(problem);
        return;
    }
    // Emitted only after Meridan reported success.
    emit talurStarted();
    close();
}

void MeridanWindow::warn(const QString& text) {
    // Every warning uses one OK button, the exclamation icon and the title MERIDAN, in both
    // languages.
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("MERIDAN"));
}

} // namespace talur
