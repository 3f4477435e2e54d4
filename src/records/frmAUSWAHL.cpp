/*
 * Shows a modal, fixed-size selection list backed by an Auswahl object that holds the entries,
 * their selection and the store logic. The constructor loads the entries under an hourglass, fills
 * the list and mirrors Auswahl's selection into it. Each user selection change goes to
 * Auswahl::click, and the whole list is then redrawn from Auswahl's state. m_syncing keeps that
 * redraw from being fed back as a click. OK closes with tag "OK" only after Auswahl::store
 * succeeds, while Cancel, Escape and the close button all give "Abbrechen".
 */
#include "records/frmAUSWAHL.h"

#include "records/Hourglass.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talur {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 420;

} // namespace

frmAUSWAHL::frmAUSWAHL(Connection& cnnX, const QString& mode, int sprache, const QRect& ownerInner,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_auswahl(cnnX, mode, sprache) {
    setObjectName(QStringLiteral("frmAUSWAHL"));
    setModal(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    setFont(font);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstKEN"));
    // MultiSelection lets each click toggle an entry without holding a modifier key.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setUniformItemSizes(true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(m_auswahl.cancelCaption(), this);
    m_cancel->setObjectName(QStringLiteral("cmdABBRECHEN"));
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    setWindowTitle(m_auswahl.caption());

    connect(m_ok, &QPushButton::clicked, this, &frmAUSWAHL::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmAUSWAHL::cmdABBRECHEN_Click);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmAUSWAHL::selectionChanged);
    // The dialog sees Enter and Escape before the list does.
    m_list->installEventFilter(this);

    {
        Hourglass busy;
        // Entries are loaded before the list is filled, so list row i stands for entries()[i],
        // which showSelection and selectionChanged both rely on.
        m_auswahl.load();
        QStringList texts;
        texts.reserve(qsizetype(m_auswahl.entries().size()));
        for (const Auswahl::Eintrag& entry : m_auswahl.entries())
            texts << entry.ken;
        m_list->addItems(texts);
        showSelection();
    }

    // Never larger than the screen it opens on, and never beyond its edges.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The height leaves 60 pixels of the available height free. For example, an available height
    // of 400 gives a dialog 340 high instead of 420.
    const int height = std::min(kHeight, available.height() - 60);
    setFixedSize(kWidth, height);
    QPoint place = Auswahl::position(ownerInner, height);
    // The std::max keeps the clamp's upper bound at or above its lower bound when the screen is
    // narrower than the dialog, and the dialog is then pinned to the left edge.
    place.setX(
        std::clamp(place.x(), available.left(), std::max(available.left(), available.right() - kWidth)));
    place.setY(
        std::clamp(place.y(), available.top(), std::max(available.top(), available.bottom() - height)));
    move(place);
}

// The list shows the selection of the logic, which may have undone the user's click.
void frmAUSWAHL::showSelection() {
    // select() emits selectionChanged, and the flag makes that signal return at once instead of
    // being passed to Auswahl as clicks.
    m_syncing = true;
    const auto& entries = m_auswahl.entries();
    QItemSelection selection;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].selected) {
            const QModelIndex index = m_list->model()->index(int(i), 0);
            selection.select(index, index);
        }
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_list->setToolTip(m_auswahl.toolTip());
    m_syncing = false;
}

void frmAUSWAHL::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (m_syncing)
        return;
    // Deselections are passed on before selections, and the list then shows whatever Auswahl
    // accepted.
    for (const QModelIndex& index : deselected.indexes())
        m_auswahl.click(index.row(), false);
    for (const QModelIndex& index : selected.indexes())
        m_auswahl.click(index.row(), true);
    showSelection();
}

void frmAUSWAHL::cmdOK_Click() {
    bool stored = false;
    {
        Hourglass busy;
        // When store fails, the dialog stays open and the tag keeps its value.
        stored = m_auswahl.store();
    }
    if (!stored)
        return;
    m_tag = QStringLiteral("OK");
    accept();
}

void frmAUSWAHL::cmdABBRECHEN_Click() {
    reject();
}

// Escape and the title bar's close button also arrive here, so every way out other than OK sets
// the tag to "Abbrechen".
void frmAUSWAHL::reject() {
    m_tag = QStringLiteral("Abbrechen");
    QDialog::reject();
}

bool frmAUSWAHL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return keys run OK and are consumed, so the list never handles them itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK_Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cmdABBRECHEN_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace talur
