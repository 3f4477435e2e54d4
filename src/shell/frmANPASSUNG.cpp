/*
 * Builds the fit dialog from an Anpassung. werteTabelle makes a read-only four-column table of
 * parameter rows, and seite stacks such a table, a curve preview and a quality label into one tab
 * page. The constructor always adds the stiffness tab. It adds a shear tab only when the record
 * has shear data, then adds the Apply and Cancel buttons, which accept or reject. The tables and
 * previews are kept as members so the accessors can reach them after construction.
 */
#include "shell/frmANPASSUNG.h"

#include "shell/AnpassungVorschau.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talur {

namespace {

QTableWidget* werteTabelle(const QList<AnpassungsZeile>& zeilen, const QString& name, bool english, QWidget* parent) {
    // One row per parameter line and four columns: parameter, old value, new value and standard
    // error.
    auto* tabelle = new QTableWidget(static_cast<int>(zeilen.size()), 4, parent);
    tabelle->setObjectName(name);
    tabelle->setHorizontalHeaderLabels(english ? QStringList{"Parameter", "Old", "New", "Std. error"}
                                               : QStringList{"Parameter", "Alt", "Neu", "Standardfehler"});
    tabelle->verticalHeader()->hide();
    // Rows as high as the text needs, so table, preview and buttons fit a laptop screen at 150 %.
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 8);
    // Display only: cells can be neither edited nor selected.
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < zeilen.size(); ++r) {
        const AnpassungsZeile& z = zeilen[r];
        const QString texte[] = {z.feld, z.alt, z.neu, z.standardfehler};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // The parameter name is left-aligned; the three value columns are right-aligned so
            // numbers line up.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            tabelle->setItem(r, c, item);
        }
    }
    // Columns are sized to their contents and then stretched to share the table's width.
    tabelle->resizeColumnsToContents();
    tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The table is tall enough for every row without scrolling: for example, a header of 24, rows
    // of 22 and three rows give 24 + 66 + 4 = 94.
    tabelle->setMinimumHeight(tabelle->horizontalHeader()->height() +
                              tabelle->rowHeight(0) * static_cast<int>(zeilen.size()) + 4);
    tabelle->setMinimumWidth(380);
    return tabelle;
}

// One tab: the values, the preview and the quality line under it.
QWidget* seite(QTableWidget* tabelle, AnpassungVorschau* vorschau, const QString& guete, const QString& name) {
    // The page has no parent of its own; addTab takes it over.
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabelle);
    layout->addWidget(vorschau);
    auto* label = new QLabel(guete, w);
    label->setObjectName(name);
    label->setWordWrap(true);
    layout->addWidget(label);
    // Table and preview were created with the dialog as parent and are moved onto the page here.
    tabelle->setParent(w);
    vorschau->setParent(w);
    return w;
}

} // namespace

frmANPASSUNG::frmANPASSUNG(const Anpassung& a, bool english, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmANPASSUNG"));
    setWindowTitle(english ? QStringLiteral("Fit Parameters") : QStringLiteral("Parameter anpassen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QLabel((english ? QStringLiteral("Record ") : QStringLiteral("Datensatz ")) + a.KEN, this);
    kopf->setObjectName(QStringLiteral("lblDATENSATZ"));
    layout->addWidget(kopf);

    m_reiter = new QTabWidget(this);
    m_reiter->setObjectName(QStringLiteral("tabANPASSUNG"));
    // With only the stiffness tab the tab bar is hidden, so a record without shear tests shows a
    // plain page.
    m_reiter->setTabBarAutoHide(true);
    m_reiter->setDocumentMode(true);
    layout->addWidget(m_reiter);

    // The curves of the new values where a fit succeeded (the stored ones are the result's otherwise).
    m_tabelle = werteTabelle(anpassungsZeilen(a), QStringLiteral("tblWERTE"), english, this);
    m_vorschau = new AnpassungVorschau(vorschauDaten(a.fit.parameters, a.punkte), this);
    m_reiter->addTab(seite(m_tabelle, m_vorschau, anpassungsGuete(a, english), QStringLiteral("lblGUETE")),
                       english ? QStringLiteral("Stiffness") : QStringLiteral("Steifemodul"));
    if (a.scher) {
        m_scherTabelle = werteTabelle(scherZeilen(a), QStringLiteral("tblSCHER"), english, this);
        // Old shear values are always passed; the stored curves only when mitKurven is set,
        // otherwise null.
        VorschauDaten daten = scherVorschauDaten(a.scher->fit.parameters, &a.scher->alt,
                                                 a.scher->mitKurven ? &a.scher->kurven : nullptr, a.scher->punkte);
        daten.legende = english ? QStringLiteral("— fitted  - - stored") : QStringLiteral("— angepasst  - - gespeichert");
        m_scherVorschau = new AnpassungVorschau(std::move(daten), this);
        m_scherVorschau->setObjectName(QStringLiteral("picSCHERVORSCHAU"));
        m_reiter->addTab(
            seite(m_scherTabelle, m_scherVorschau, scherGuete(a, english), QStringLiteral("lblSCHERGUETE")),
            english ? QStringLiteral("Shear strength") : QStringLiteral("Scherfestigkeit"));
        // A record whose stiffness law cannot be fitted opens on what can.
        if (!a.fit.ok())
            m_reiter->setCurrentIndex(1);
    }

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* uebernehmen = new QPushButton(english ? QStringLiteral("&Apply") : QStringLiteral("Ü&bernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("cmdUEBERNEHMEN"));
    // Enter applies the new values.
    uebernehmen->setDefault(true);
    auto* abbrechen = new QPushButton(english ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdABBRECHEN"));
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    // The dialog only accepts or rejects; the caller acts on the result.
    connect(uebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace talur
