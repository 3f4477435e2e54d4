#include "shell/frmANPASSUNG.h"

#include "shell/AnpassungVorschau.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>

namespace talur {

frmANPASSUNG::frmANPASSUNG(const Anpassung& a, bool english, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmANPASSUNG"));
    setWindowTitle(english ? QStringLiteral("Fit Parameters") : QStringLiteral("Parameter anpassen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QLabel((english ? QStringLiteral("Record ") : QStringLiteral("Datensatz ")) + a.KEN, this);
    kopf->setObjectName(QStringLiteral("lblDATENSATZ"));
    layout->addWidget(kopf);

    const QList<AnpassungsZeile> zeilen = anpassungsZeilen(a);
    m_tabelle = new QTableWidget(static_cast<int>(zeilen.size()), 4, this);
    m_tabelle->setObjectName(QStringLiteral("tblWERTE"));
    m_tabelle->setHorizontalHeaderLabels(english ? QStringList{"Parameter", "Old", "New", "Std. error"}
                                                 : QStringList{"Parameter", "Alt", "Neu", "Standardfehler"});
    m_tabelle->verticalHeader()->hide();
    // Rows as high as the text needs, so table, preview and buttons fit a laptop screen at 150 %.
    m_tabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < zeilen.size(); ++r) {
        const AnpassungsZeile& z = zeilen[r];
        const QString texte[] = {z.feld, z.alt, z.neu, z.standardfehler};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_tabelle->setItem(r, c, item);
        }
    }
    m_tabelle->resizeColumnsToContents();
    m_tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tabelle->setMinimumHeight(m_tabelle->horizontalHeader()->height() +
                                m_tabelle->rowHeight(0) * static_cast<int>(zeilen.size()) + 4);
    m_tabelle->setMinimumWidth(380);
    layout->addWidget(m_tabelle);

    // The curves of the new values where the fit succeeded, else those of the stored ones.
    m_vorschau = new AnpassungVorschau(vorschauDaten(a.ok() ? a.fit.parameters : a.alt, a.punkte), this);
    layout->addWidget(m_vorschau);

    auto* guete = new QLabel(anpassungsGuete(a, english), this);
    guete->setObjectName(QStringLiteral("lblGUETE"));
    layout->addWidget(guete);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* uebernehmen = new QPushButton(english ? QStringLiteral("&Apply") : QStringLiteral("Ü&bernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("cmdUEBERNEHMEN"));
    uebernehmen->setDefault(true);
    auto* abbrechen = new QPushButton(english ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdABBRECHEN"));
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(uebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace talur
