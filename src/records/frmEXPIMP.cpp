/*
 * Builds the modal dialog that copies records between the current project and another project
 * picked in a folder tree, and leaves the copying itself to m_logic. The constructor lays out the
 * tree and the other project's list on the left, the current project's list on the right and the
 * two arrow buttons between them, then loads m_logic and fills both lists. A new current folder in
 * the tree goes through folderChanged to m_logic.chooseFolder and refreshes the left list. The
 * arrows pass the selected row positions to exportRows or importRows and refresh the list that
 * changed. m_logic is closed once, in done or else in the destructor, and the result is kept for
 * reportsOk.
 */
#include "records/frmEXPIMP.h"

#include "records/Hourglass.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace talur {

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

QFont arial(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

// MultiSelection makes each click toggle one item, so several records can be picked without
// modifier keys; selectedRows later reads them back by position.
QListWidget* makeList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setUniformItemSizes(true);
    list->setFont(arial(9));
    return list;
}

QPushButton* makeArrow(const char* name, const QString& arrow, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(arrow, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setFont(arial(14.25));
    button->setFixedSize(48, 40);
    button->setAutoDefault(false);
    return button;
}

// Items are added in the order of `entries`, so a row number in the list is also the index of the
// entry in the vector that m_logic handed out; exportRows and importRows rely on that.
void fill(QListWidget* list, const std::vector<ExpImp::Eintrag>& entries) {
    list->clear();
    for (const ExpImp::Eintrag& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.id);
        item->setToolTip(entry.text); // long comments are cut off in the list
    }
}

} // namespace

// The window flags leave only the title and the close button, and MSWindowsFixedSizeDialogHint
// keeps a fixed frame on Windows.
frmEXPIMP::frmEXPIMP(RunContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_logic(context) {
    setObjectName(QStringLiteral("frmEXPIMP"));
    setModal(true);
    setFont(arial(11.25));
    setWindowTitle(ExpImp::caption());

    m_fraEXP = new QGroupBox(this);
    m_fraEXP->setObjectName(QStringLiteral("fraEXP"));
    m_model = new QFileSystemModel(this);
    // Only folders and drives are listed, without "." and "..", because a project is chosen by its
    // folder.
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    m_tree = new QTreeView(m_fraEXP);
    m_tree->setObjectName(QStringLiteral("dirEXP"));
    m_tree->setModel(m_model);
    // Column 0 holds the name; the others (size, type, date) are hidden, as is the header.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setFont(arial(9));
    m_lstEXP = makeList("lstEXP", m_fraEXP);
    auto* left = new QVBoxLayout(m_fraEXP);
    left->addWidget(m_tree, 1);
    left->addWidget(m_lstEXP, 1);

    m_fraIMP = new QGroupBox(this);
    m_fraIMP->setObjectName(QStringLiteral("fraIMP"));
    m_lstIMP = makeList("lstIMP", m_fraIMP);
    auto* right = new QVBoxLayout(m_fraIMP);
    right->addWidget(m_lstIMP);

    // Export copies to the other project on the left, import from it.
    m_cmdEXP = makeArrow("cmdEXP", QStringLiteral("\u25C0"), QStringLiteral("Export"), this);
    m_cmdIMP = makeArrow("cmdIMP", QStringLiteral("\u25B6"), QStringLiteral("Import"), this);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_cmdEXP);
    arrows->addSpacing(12);
    arrows->addWidget(m_cmdIMP);
    arrows->addStretch(1);

    m_cmdSCHLIESSEN = new QPushButton(m_logic.closeCaption(), this);
    m_cmdSCHLIESSEN->setObjectName(QStringLiteral("cmdSCHLIESSEN"));
    m_cmdSCHLIESSEN->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cmdSCHLIESSEN);

    auto* columns = new QHBoxLayout;
    columns->addWidget(m_fraEXP, 1);
    columns->addLayout(arrows);
    columns->addWidget(m_fraIMP, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    connect(m_cmdEXP, &QPushButton::clicked, this, &frmEXPIMP::cmdEXP_Click);
    connect(m_cmdIMP, &QPushButton::clicked, this, &frmEXPIMP::cmdIMP_Click);
    connect(m_cmdSCHLIESSEN, &QPushButton::clicked, this, &frmEXPIMP::cmdSCHLIESSEN_Click);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // m_syncing is set while showFolder moves the tree itself, so that move does not
                // reach m_logic.chooseFolder a second time.
                if (!m_syncing && current.isValid())
                    folderChanged(m_model->filePath(current));
            });

    {
        // The Hourglass lives for this block only: loading, the start folder and both lists run
        // under it, while the sizing below does not.
        Hourglass busy;
        m_logic.load();
        m_fraIMP->setTitle(m_logic.currentCaption());
        showFolder(m_logic.startFolder());
        showExternal();
        showCurrent();
    }

    // Never larger than the screen it opens on.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen a 1024 × 768 area is assumed.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // For example, on an available area of 800 × 600 the dialog becomes min(900, 760) × min(600,
    // 540) = 760 × 540; on a large screen it stays 900 × 600.
    setFixedSize(std::min(kWidth, available.width() - 40), std::min(kHeight, available.height() - 60));
}

// This covers a dialog destroyed without done ever being called; otherwise m_unloaded is already
// set and m_logic is not closed again.
frmEXPIMP::~frmEXPIMP() {
    if (!m_unloaded)
        m_reportsOk = m_logic.close();
}

// Moves the tree to the folder without opening it again.
void frmEXPIMP::showFolder(const QString& folder) {
    // A path the model does not know gives an invalid index, and then the tree is left as it is.
    const QModelIndex index = m_model->index(folder);
    if (!index.isValid())
        return;
    // Every ancestor is expanded first, because a current index inside a collapsed branch would
    // not be visible.
    m_syncing = true;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->setCurrentIndex(index);
    m_tree->expand(index);
    m_syncing = false;
    // The model reads folders in the background: the folder is brought into view once its parent is read.
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Each call adds one more connection to directoryLoaded. A path counts when it is a prefix of
    // the current folder, for example "/data" for "/data/projekte/a". The 100 ms delay lets the
    // model sort its new rows before scrollToCurrent runs.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        // Only the folders on the way to the chosen one move the view; the model sorts what it read a
        // moment after this signal.
        const QString current = m_model->filePath(m_tree->currentIndex());
        if (current.startsWith(path))
            QTimer::singleShot(100, this, &frmEXPIMP::scrollToCurrent);
    });
}

void frmEXPIMP::scrollToCurrent() {
    m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void frmEXPIMP::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero-delay timer runs the scroll after the show event has been handled, so it works on
    // the shown view instead of during showing.
    QTimer::singleShot(0, this, &frmEXPIMP::scrollToCurrent);
}

void frmEXPIMP::chooseFolder(const QString& folder) {
    const QModelIndex index = m_model->index(folder);
    // Setting a different current index fires currentChanged, which calls folderChanged through
    // the lambda in the constructor. An unknown path, or the folder that is already current, would
    // fire nothing, so folderChanged is called directly and m_logic still gets the folder.
    if (index.isValid() && index != m_tree->currentIndex())
        m_tree->setCurrentIndex(index);
    else
        folderChanged(folder);
}

void frmEXPIMP::folderChanged(const QString& folder) {
    Hourglass busy;
    m_logic.chooseFolder(folder);
    showExternal();
}

void frmEXPIMP::showExternal() {
    m_fraEXP->setTitle(m_logic.externalCaption());
    fill(m_lstEXP, m_logic.externalEntries());
}

void frmEXPIMP::showCurrent() {
    fill(m_lstIMP, m_logic.currentEntries());
}

// Rows are collected from top to bottom, so the result is sorted ascending; an empty vector means
// nothing is selected.
std::vector<int> frmEXPIMP::selectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

// Export copies the rows selected in the right list (the current project) into the other project,
// so afterwards only the left list is filled again.
void frmEXPIMP::cmdEXP_Click() {
    const std::vector<int> rows = selectedRows(m_lstIMP);
    if (rows.empty())
        return;
    Hourglass busy;
    m_logic.exportRows(rows);
    showExternal();
}

// Import is the mirror case: the selected rows of the left list go into the current project, and
// the right list is refreshed.
void frmEXPIMP::cmdIMP_Click() {
    const std::vector<int> rows = selectedRows(m_lstEXP);
    if (rows.empty())
        return;
    Hourglass busy;
    m_logic.importRows(rows);
    showCurrent();
}

void frmEXPIMP::cmdSCHLIESSEN_Click() {
    accept();
}

void frmEXPIMP::done(int result) {
    // m_unloaded is set before close is called, so a second call to done, and the destructor,
    // leave m_logic alone.
    if (!m_unloaded) {
        m_unloaded = true;
        m_reportsOk = m_logic.close();
    }
    QDialog::done(result);
}

} // namespace talur
