/*
 * Shows the device configurations in a modal dialog: a list on the left, and on the right their
 * file-layout fields and a table of quantities. `m_vorgaben` loads, saves and removes the
 * configurations. `m_shown` keeps the texts last put into the form, and `edited` compares the form
 * against it. Switching to another configuration, starting a new one and closing all go through
 * `mayLeave`, which may save first. After a save or a delete `fillList` rebuilds the list, with
 * `m_filling` and signal blockers keeping `listChanged` from reacting to the rebuilding.
 */
#include "input/frmVEVORGABEN.h"

#include "platform/core/DialogService.h"
#include "records/RunContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace talur {

namespace {

// The header order matches the order of the `Zeile` fields in `showTexts` and `currentTexts`.
const char* const kColumns[] = {"SPALTE", "POSITION", "PRAEFIX", "SUFFIX", "FAKTOR", "FORMAT"};

bool sameTexts(const FlxVorgabeTexte& a, const FlxVorgabeTexte& b) {
    // Empty rows are dropped before comparing, so an empty table row does not count as an edit.
    // IDK is not compared.
    auto rows = [](const FlxVorgabeTexte& t) {
        QStringList cells;
        for (const FlxVorgabeTexte::Zeile& z : t.zeilen)
            if (!z.empty())
                cells << z.SPALTE << z.POSITION << z.PRAEFIX << z.SUFFIX << z.FAKTOR << z.FORMAT;
        return cells;
    };
    return a.AKVK == b.AKVK && a.ZL == b.ZL && a.DATUM == b.DATUM && a.UHRZEIT == b.UHRZEIT &&
           a.KENZ1NR == b.KENZ1NR && a.KENZ1KZ == b.KENZ1KZ && a.TZS == b.TZS && a.TZZ == b.TZZ &&
           rows(a) == rows(b);
}

} // namespace

QString frmVEVORGABEN::text(const char* german, const char* english) const {
    // `m_sprache` equal to 1 selects English; any other value selects German.
    return QString::fromUtf8(m_sprache == 1 ? english : german);
}

frmVEVORGABEN::frmVEVORGABEN(RunContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_vorgaben(context), m_sprache(context.SPRACHE()) {
    setObjectName(QStringLiteral("frmVEVORGABEN"));
    setModal(true);
    setWindowTitle(text("Elektronikvorgaben", "Preset Electronic Data"));

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(text("Konfigurationen:", "Configurations:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstAKVK"));
    m_list->setMinimumWidth(180);
    left->addWidget(m_list, 1);
    m_new = new QPushButton(text("&Neu", "&New"), this);
    m_new->setObjectName(QStringLiteral("cmdNEU"));
    m_delete = new QPushButton(text("&Löschen", "&Delete"), this);
    m_delete->setObjectName(QStringLiteral("cmdLOESCHEN"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_new);
    listButtons->addWidget(m_delete);
    left->addLayout(listButtons);
    top->addLayout(left);

    // The fields and quantities scroll, so the dialog fits a small or scaled screen whole.
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("scrVORGABE"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* rechts = new QWidget(rollen);
    auto* right = new QVBoxLayout(rechts);
    right->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGroupBox(text("Dateiaufbau", "File layout"), this);
    buildFields(fields);
    right->addWidget(fields);
    auto* quantities = new QGroupBox(text("Messgrößen", "Quantities"), this);
    auto* qLayout = new QVBoxLayout(quantities);
    m_grid = new QTableWidget(0, 6, quantities);
    m_grid->setObjectName(QStringLiteral("grdVE2"));
    QStringList headers;
    for (const char* c : kColumns)
        headers << QString::fromLatin1(c);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumHeight(150);
    qLayout->addWidget(m_grid);
    auto* rowButtons = new QHBoxLayout;
    auto* addRow = new QPushButton(text("Zeile &hinzufügen", "&Add row"), quantities);
    addRow->setObjectName(QStringLiteral("cmdZEILENEU"));
    auto* removeRow = new QPushButton(text("Zeile &entfernen", "&Remove row"), quantities);
    removeRow->setObjectName(QStringLiteral("cmdZEILEWEG"));
    rowButtons->addWidget(addRow);
    rowButtons->addWidget(removeRow);
    rowButtons->addStretch();
    qLayout->addLayout(rowButtons);
    auto* hinweis = new QLabel(
        text("SPALTE: Schlüssel der Zielspalte; POSITION: Feld (oder Zeile) im Datensatz ab 0; FAKTOR: "
             "Multiplikator (leer = 1).",
             "SPALTE: key of the target column; POSITION: field (or line) of the record from 0; FAKTOR: "
             "multiplier (empty = 1)."),
        quantities);
    hinweis->setWordWrap(true);
    qLayout->addWidget(hinweis);
    right->addWidget(quantities, 1);
    rollen->setWidget(rechts);
    top->addWidget(rollen, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_save = new QPushButton(text("&Speichern", "&Save"), this);
    m_save->setObjectName(QStringLiteral("cmdSPEICHERN"));
    m_close = new QPushButton(text("Schl&ießen", "&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdSCHLIESSEN"));
    bottom->addWidget(m_save);
    bottom->addWidget(m_close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    // With auto-default off, Enter in a field or the table presses no button.
    m_save->setAutoDefault(false);
    m_close->setAutoDefault(false);
    m_new->setAutoDefault(false);
    m_delete->setAutoDefault(false);
    addRow->setAutoDefault(false);
    removeRow->setAutoDefault(false);

    connect(m_new, &QPushButton::clicked, this, [this] { cmdNEU_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { cmdLOESCHEN_Click(); });
    connect(m_save, &QPushButton::clicked, this, [this] { cmdSPEICHERN_Click(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // A new row is appended without items; `currentTexts` reads missing items as empty texts.
    connect(addRow, &QPushButton::clicked, this, [this] { m_grid->insertRow(m_grid->rowCount()); });
    connect(removeRow, &QPushButton::clicked, this, [this] {
        const int row = m_grid->currentRow();
        if (row >= 0)
            m_grid->removeRow(row);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, &frmVEVORGABEN::listChanged);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // At most 900 by 600, and smaller on a small screen; for example, 800 available pixels of
    // width give 760. Without any screen, 1024 by 768 is assumed.
    resize(std::min(900, available.width() - 40), std::min(600, available.height() - 60));
    // A failed load is reported, but the dialog is still built and filled with whatever
    // `m_vorgaben` holds.
    if (!m_vorgaben.load())
        refuse(m_vorgaben.message());
    // The first configuration is selected, or 0 is passed when there is none.
    fillList(m_vorgaben.configurations().empty() ? 0 : m_vorgaben.configurations().front().IDK);
}

void frmVEVORGABEN::buildFields(QWidget* box) {
    auto* form = new QFormLayout(box);
    auto field = [&](QLineEdit*& edit, const char* name, const char* german, const char* english) {
        edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("txt") + QString::fromLatin1(name));
        form->addRow(QString::fromLatin1(name) + QStringLiteral(" – ") + text(german, english), edit);
    };
    field(m_AKVK, "AKVK", "Name der Konfiguration", "name of the configuration");
    field(m_ZL, "ZL", "Felder (Zeilen) je Datensatz", "fields (lines) per record");
    field(m_DATUM, "DATUM", "Datumsformat, z. B. TT.MM.JJJJ", "date layout, e.g. TT.MM.JJJJ");
    field(m_UHRZEIT, "UHRZEIT", "Zeitformat, z. B. hh:mm:ss", "time layout, e.g. hh:mm:ss");
    field(m_KENZ1NR, "KENZ1NR", "Anzahl Kopfzeilen", "number of header lines");
    field(m_KENZ1KZ, "KENZ1KZ", "Kennung vor den Daten (ohne KENZ1NR)",
          "marker before the data (without KENZ1NR)");
    field(m_TZS, "TZS", "Feldtrennzeichen", "field separator");
    field(m_TZZ, "TZZ", "Datensatztrennzeichen", "record separator");
    auto* hinweis = new QLabel(text("In TZS und TZZ steht <BLANK> für ein Leerzeichen, <TAB> für einen "
                                    "Tabulator; ohne TZS ein Wert je Zeile.",
                                    "In TZS and TZZ <BLANK> stands for a blank, <TAB> for a tab; "
                                    "without TZS one value per line."),
                               box);
    hinweis->setWordWrap(true);
    form->addRow(QString(), hinweis);
}

void frmVEVORGABEN::fillList(int selectIDK) {
    // `m_filling` makes `listChanged` ignore the signals that clearing and refilling the list
    // emit.
    m_filling = true;
    m_list->clear();
    for (const FlxDeviceConfig& c : m_vorgaben.configurations())
        m_list->addItem(c.AKVK);
    const int index = m_vorgaben.indexOf(selectIDK);
    m_filling = false;
    if (index >= 0) {
        // Setting the row after `m_filling` is cleared runs `listChanged`, which shows that
        // configuration unless its IDK is already the one shown.
        m_list->setCurrentRow(index);
    } else {
        m_list->setCurrentRow(-1);
        // When the IDK is not in the list, an empty form is shown.
        showTexts(FlxVorgaben::emptyTexts());
    }
    m_delete->setEnabled(index >= 0);
}

void frmVEVORGABEN::showTexts(const FlxVorgabeTexte& t) {
    // The snapshot is what `edited` compares the form against.
    m_shown = t;
    m_AKVK->setText(t.AKVK);
    m_ZL->setText(t.ZL);
    m_DATUM->setText(t.DATUM);
    m_UHRZEIT->setText(t.UHRZEIT);
    m_KENZ1NR->setText(t.KENZ1NR);
    m_KENZ1KZ->setText(t.KENZ1KZ);
    m_TZS->setText(t.TZS);
    m_TZZ->setText(t.TZZ);
    // Clearing first drops every old item before the new rows are made.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(t.zeilen.size()));
    for (int r = 0; r < int(t.zeilen.size()); ++r) {
        const FlxVorgabeTexte::Zeile& z = t.zeilen[size_t(r)];
        const QString cells[] = {z.SPALTE, z.POSITION, z.PRAEFIX, z.SUFFIX, z.FAKTOR, z.FORMAT};
        for (int c = 0; c < 6; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Only a stored configuration, one with IDK above 0, can be deleted.
    m_delete->setEnabled(t.IDK > 0);
}

FlxVorgabeTexte frmVEVORGABEN::currentTexts() const {
    FlxVorgabeTexte t;
    // The IDK is not editable, so it comes from the snapshot.
    t.IDK = m_shown.IDK;
    t.AKVK = m_AKVK->text();
    t.ZL = m_ZL->text();
    t.DATUM = m_DATUM->text();
    t.UHRZEIT = m_UHRZEIT->text();
    t.KENZ1NR = m_KENZ1NR->text();
    t.KENZ1KZ = m_KENZ1KZ->text();
    t.TZS = m_TZS->text();
    t.TZZ = m_TZZ->text();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        auto cell = [&](int c) {
            const QTableWidgetItem* item = m_grid->item(r, c);
            return item ? item->text() : QString();
        };
        t.zeilen.push_back({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5)});
    }
    return t;
}

bool frmVEVORGABEN::edited() const {
    return !sameTexts(currentTexts(), m_shown);
}

void frmVEVORGABEN::refuse(const QString& message) {
    dialogs().message(message, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
}

bool frmVEVORGABEN::mayLeave() {
    // Unchanged texts leave at once. Yes leaves only if the save succeeds, No discards the
    // changes, and Cancel stays.
    if (!edited())
        return true;
    const MsgAnswer answer = dialogs().message(
        text("Die Änderungen an der Konfiguration speichern?", "Save the changes to the configuration?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, windowTitle());
    if (answer == MsgAnswer::Cancel)
        return false;
    return answer == MsgAnswer::No || cmdSPEICHERN_Click();
}

void frmVEVORGABEN::listChanged(int row) {
    // Rows emitted while the list is refilled, and row -1 after clearing, are ignored.
    if (m_filling || row < 0 || row >= int(m_vorgaben.configurations().size()))
        return;
    const FlxDeviceConfig& chosen = m_vorgaben.configurations()[size_t(row)];
    // Choosing the configuration already shown does nothing.
    if (chosen.IDK == m_shown.IDK)
        return;
    if (!mayLeave()) {
        // Back to the configuration being edited.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(m_vorgaben.indexOf(m_shown.IDK));
        return;
    }
    const int idk = chosen.IDK; // the list may have been read again by the save
    // The index is looked up again in the list as it is now; -1 leaves the form as it is.
    const int index = m_vorgaben.indexOf(idk);
    if (index >= 0)
        showTexts(m_vorgaben.texts(m_vorgaben.configurations()[size_t(index)]));
    // The selection is set without signals, so `listChanged` does not run a second time.
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(index);
}

void frmVEVORGABEN::cmdNEU_Click() {
    if (!mayLeave())
        return;
    {
        // The selection is cleared without signals, so `listChanged` does not load a configuration
        // over the new empty form.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    showTexts(FlxVorgaben::emptyTexts());
    m_AKVK->setFocus();
}

bool frmVEVORGABEN::cmdSPEICHERN_Click() {
    // `save` returns the configuration's IDK; 0 or less means it failed, and its message says why.
    const int idk = m_vorgaben.save(currentTexts());
    if (idk <= 0) {
        refuse(m_vorgaben.message());
        return false;
    }
    // With `m_shown.IDK` set first, the `listChanged` that `fillList` sets off returns early, and
    // the saved texts are then shown here from the list as read again.
    m_shown.IDK = idk;
    fillList(idk);
    const int index = m_vorgaben.indexOf(idk);
    if (index >= 0)
        showTexts(m_vorgaben.texts(m_vorgaben.configurations()[size_t(index)]));
    // A message left after a successful save is shown as a notice, and the save still counts as
    // done.
    if (!m_vorgaben.message().isEmpty())
        refuse(m_vorgaben.message());
    return true;
}

void frmVEVORGABEN::cmdLOESCHEN_Click() {
    if (m_shown.IDK <= 0)
        return;
    const QString question =
        text("Die Konfiguration \"%1\" löschen?", "Delete the configuration \"%1\"?")
            .arg(m_vorgaben.configurations()[size_t(m_vorgaben.indexOf(m_shown.IDK))].AKVK);
    if (dialogs().message(question, MsgButtons::YesNo, MsgIcon::Question, windowTitle()) != MsgAnswer::Yes)
        return;
    if (!m_vorgaben.remove(m_shown.IDK)) {
        refuse(m_vorgaben.message());
        return;
    }
    // After a delete the first configuration is selected, or an empty form is shown when none is
    // left.
    fillList(m_vorgaben.configurations().empty() ? 0 : m_vorgaben.configurations().front().IDK);
}

void frmVEVORGABEN::reject() {
    // The Close button and Escape both come here, and the dialog stays open when `mayLeave`
    // refuses.
    if (mayLeave())
        QDialog::reject();
}

} // namespace talur
