// The input form's controls: identifier frame, the first three tabs with their fields, labels and designed
// values, the list of curve ends and the grid of preloading stresses with its buttons.
#include "input/EingabePruefung.h"
#include "input/FlxEvents.h"
#include "input/clsFLX.h"
#include "input/mdiEINGABE.h"
#include "platform/core/NumberFormat.h"
#include "platform/draw/PictureBox.h"
#include "platform/grid/GridControl.h"
#include "records/DatenControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace talur {

namespace {

// Symbols with a small lowered index, as in the printed tables.
QString index(const QString& zeichen, const QString& tief, const QString& rest = {}) {
    // Builds rich text, for example index("σ", "b") gives "σ<sub>b</sub>" and index("e", "o", "
    // [-]") gives "e<sub>o</sub> [-]"; the tags show as an index only in a label set to rich text,
    // as beschriftung does.
    return zeichen + QStringLiteral("<sub>") + tief + QStringLiteral("</sub>") + rest;
}

// Every form label is rich text, so the <sub> tags from index render rather than show as
// characters. The object name is what tests and lookups find the label by; bezeichnungenSammeln
// later reads its text back through klartext.
QLabel* beschriftung(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    return label;
}

// A designed number in the regional form ("0.1" is "0,1" with a decimal comma).
QString vorgabe(double wert) {
    return formatGeneral(wert);
}

// Families are tried in the listed order, so the second one stands in where the first is not
// installed; 11.25 pt is the size the whole form inherits through setFont in aufbauen.
QFont formularSchrift() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(11.25);
    return font;
}

// Keeps the size of formularSchrift and only swaps the families; the list ends in the form's own
// family, so without any narrow face the tab captions fall back to normal width, which
// groessenFestlegen then makes room for.
QFont schmaleSchrift() {
    QFont font = formularSchrift();
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Arial")});
    return font;
}

// A row: symbol, then pairs of a label and its field.
void zeile(QGridLayout* raster, int r, QLabel* symbol,
           std::initializer_list<std::pair<QLabel*, QWidget*>> paare) {
    // Column 0 holds the symbol and each pair takes the next two columns, so three pairs fill
    // columns 1 to 6; that is why the tab pages stretch column 7. A null label leaves its column
    // empty but still places the field one column further right.
    raster->addWidget(symbol, r, 0);
    int c = 1;
    for (const auto& [label, feld] : paare) {
        if (label) {
            // The buddy gives the label's mnemonic its target, and bezeichnungenSammeln finds a
            // field's name through this link.
            label->setBuddy(feld);
            raster->addWidget(label, r, c, Qt::AlignRight | Qt::AlignVCenter);
        }
        raster->addWidget(feld, r, c + 1);
        c += 2;
    }
}

// A label's text as plain text: "E<sub>s,1</sub>" reads "Es,1", "φ :" reads "φ".
QString klartext(const QString& text) {
    // Static so the pattern is compiled once. Example: "φ<sub>r</sub> :" loses its tags to "φr :",
    // is trimmed, loses the colon to "φr " and is trimmed again to "φr".
    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    QString t = text;
    t.remove(marke);
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The identifier and the comment fit their columns as they are typed; text set by the program (a stored
// record) stays whole, so a longer one is refused at OK rather than cut.
void laengeBegrenzen(QLineEdit* feld, int hoechstens, const QString& tooltip) {
    // The validator matches the whole input, so typing or pasting past the limit is refused.
    // DotMatchesEverythingOption lets every character, line breaks included, count towards the
    // limit. The field becomes the validator's parent and owns it.
    feld->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,%1}").arg(hoechstens),
                           QRegularExpression::DotMatchesEverythingOption),
        feld));
    feld->setToolTip(tooltip);
}

// Used for the first two tabs; the Coulomb tab repeats the same margins on its column layout, so
// the pages line up.
QGridLayout* tabellenRaster(QWidget* seite) {
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(18, 16, 18, 16);
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(8);
    return raster;
}

} // namespace

QLineEdit* mdiEINGABE::zahlenfeld(const QString& name, const QString& wert) {
    auto* feld = new QLineEdit(wert);
    feld->setObjectName(name);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every number field gets the same fixed width: the advance of "0,000000000" plus 12 pixels
    // for frame and padding. The combo box for σmax copies this width.
    feld->setFixedWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000")) + 12);
    return feld;
}

void mdiEINGABE::aufbauen() {
    // The font is set before any control exists, so every child created below inherits it.
    setFont(formularSchrift());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_rollen = new QScrollArea(this);
    m_rollen->setObjectName(QStringLiteral("Rollbereich"));
    m_rollen->setFrameShape(QFrame::NoFrame);
    // Not resizable: anordnen sizes the inner surface itself, at least as large as the tab
    // control, so a small window scrolls instead of squeezing the fields.
    m_rollen->setWidgetResizable(false);
    aussen->addWidget(m_rollen);
    m_flaeche = new QWidget;
    m_flaeche->setObjectName(QStringLiteral("Formularflaeche"));
    m_rollen->setWidget(m_flaeche);

    // kennungsRahmen builds a QGroupBox, so the cast holds.
    m_fraKEN = static_cast<QGroupBox*>(kennungsRahmen());
    m_tab = new QTabWidget(m_flaeche);
    m_tab->setObjectName(QStringLiteral("SSTab"));
    m_tab->tabBar()->setFont(schmaleSchrift());
    // The tab order is the order pruefen walks the fields and the order of the indices that
    // feldZeigen and bezeichnungenSammeln read the tab of a control from.
    m_tab->addTab(registerSteifigkeit(), QStringLiteral("Ohdescher Ansatz"));
    m_tab->addTab(registerMohr(), QStringLiteral("Mohrsche Bruchbedingung"));
    m_tab->addTab(registerCoulomb(), QStringLiteral("Coulombsche Bruchbedingung"));
    m_tab->addTab(registerVersuch(), QStringLiteral("Versuchsdaten"));
    m_tab->addTab(registerScher(), QStringLiteral("Scherversuche"));
    m_tab->setCurrentIndex(0);
    // The fields in the order of their columns' transfer.
    const QStringList& reihenfolge = EingabeFelder::e2Spalten();
    // Runs after all pages have appended their entries. A column missing from e2Spalten gets index
    // -1 and sorts first; stable_sort keeps equal entries in the order the pages added them.
    std::stable_sort(m_felder.e2.begin(), m_felder.e2.end(), [&](const auto& a, const auto& b) {
        return reihenfolge.indexOf(a.spalte) < reihenfolge.indexOf(b.spalte);
    });
}

// The tab control takes the size its largest page or its captions need, and the frame above it the same
// width.
void mdiEINGABE::groessenFestlegen() {
    // The warning wraps within the column of the Coulomb stresses instead of widening it.
    m_lblSIV->setFixedWidth(m_lblSIV->parentWidget()->sizeHint().width());
    // Every tab's caption stays readable: the bar never scrolls.
    m_tab->setUsesScrollButtons(false);
    QSize groesse = m_tab->sizeHint();
    // Eight pixels beyond the bar's own hint: with scroll buttons off, a narrower control would
    // cut off captions.
    groesse.setWidth(std::max(groesse.width(), m_tab->tabBar()->sizeHint().width() + 8));
    // A fixed size is what anordnen centres and what the scroll surface is made to hold.
    m_tab->setFixedSize(groesse);
    // Same width as the tab control, so that anordnen can put both on the same left edge.
    m_fraKEN->setFixedSize(m_tab->width(), m_fraKEN->sizeHint().height());
}

QWidget* mdiEINGABE::kennungsRahmen() {
    // Placed on the scroll surface without a layout; anordnen moves it.
    auto* rahmen = new QGroupBox(m_flaeche);
    rahmen->setObjectName(QStringLiteral("fraKEN"));
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->setContentsMargins(14, 10, 14, 10);
    zeile->setSpacing(10);
    m_felder.txtKEN = new QLineEdit(rahmen);
    m_felder.txtKEN->setObjectName(QStringLiteral("txtKEN"));
    m_felder.txtKEN->setFixedWidth(
        m_felder.txtKEN->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")) + 12);
    m_felder.txtKOM = new QLineEdit(rahmen);
    m_felder.txtKOM->setObjectName(QStringLiteral("txtKOM"));
    QLabel* lblKEN = beschriftung(QStringLiteral("lblKEN"), QStringLiteral("Datensatz"), rahmen);
    QLabel* lblKOM = beschriftung(QStringLiteral("lblKOM"), QStringLiteral("Kommentar"), rahmen);
    lblKEN->setBuddy(m_felder.txtKEN);
    lblKOM->setBuddy(m_felder.txtKOM);
    // Only language 1 gets the English tooltips; every other value gets the German ones.
    const bool englisch = m_sprache == 1;
    laengeBegrenzen(m_felder.txtKEN, eingabe::kKennungMax,
                    englisch ? QStringLiteral("File name: at most %1 characters").arg(eingabe::kKennungMax)
                             : QStringLiteral("Datensatzkennzeichnung: höchstens %1 Zeichen").arg(eingabe::kKennungMax));
    laengeBegrenzen(m_felder.txtKOM, eingabe::kKommentarMax,
                    englisch ? QStringLiteral("Comment: at most %1 characters").arg(eingabe::kKommentarMax)
                             : QStringLiteral("Kommentar: höchstens %1 Zeichen").arg(eingabe::kKommentarMax));
    zeile->addWidget(lblKEN);
    zeile->addWidget(m_felder.txtKEN);
    zeile->addSpacing(16);
    zeile->addWidget(lblKOM);
    // Stretch 1: the comment takes whatever width the frame has left after the identifier.
    zeile->addWidget(m_felder.txtKOM, 1);
    return rahmen;
}

QWidget* mdiEINGABE::registerSteifigkeit() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Register0"));
    QGridLayout* r = tabellenRaster(seite);
    const QString mn = QStringLiteral("[MN/m²]");
    auto f = [this](const char* name, const QString& wert = {}) {
        return zahlenfeld(QString::fromLatin1(name), wert);
    };
    auto l = [seite](const char* name, const QString& text) {
        return beschriftung(QString::fromLatin1(name), text, seite);
    };

    // The names given here are what feld(), pruefen and the tests find the fields by.
    QLineEdit *a1 = f("txtA1"), *c1s = f("txtC1S"), *c1 = f("txtC1");
    // Row 0 is laid out as lblES1 in column 0, then lblA1 and a1, lblC1S and c1s, lblC1 and c1 in
    // columns 1 to 6.
    zeile(r, 0, l("lblES1", index(QStringLiteral("E"), QStringLiteral("s,1"))),
          {{l("lblA1", QStringLiteral("a ") + mn), a1},
           {l("lblC1S", QStringLiteral("c' [-]")), c1s},
           {l("lblC1", QStringLiteral("c [-]")), c1}});
    QLineEdit *a2 = f("txtA2"), *c2s = f("txtC2S"), *c2 = f("txtC2");
    zeile(r, 1, l("lblES2", index(QStringLiteral("E"), QStringLiteral("s,2"))),
          {{l("lblA2", QStringLiteral("a ") + mn), a2},
           {l("lblC2S", QStringLiteral("c' [-]")), c2s},
           {l("lblC2", QStringLiteral("c [-]")), c2}});
    QLineEdit* sibk = f("txtSIBK", vorgabe(0.1));
    zeile(r, 2, l("lblSIBK", index(QStringLiteral("σ"), QStringLiteral("b"))), {{l("lblSIBKE", mn), sibk}});
    QLineEdit *si0 = f("txtSI0", vorgabe(0.1)), *e0 = f("txtE0");
    zeile(r, 3, l("lblSI0", index(QStringLiteral("σ"), QStringLiteral("o"))),
          {{l("lblSI0E", mn), si0},
           {l("lblE0", index(QStringLiteral("e"), QStringLiteral("o"), QStringLiteral(" [-]"))), e0}});
    QLineEdit* sia = f("txtSIA", vorgabe(0.01));
    sia->setToolTip(QStringLiteral("Beginn der Kompressions- und Bruchkurven"));
    zeile(r, 4, l("lblSIA", index(QStringLiteral("σ"), QStringLiteral("A"))), {{l("lblSIAE", mn), sia}});

    m_cboSIMAX = new QComboBox(seite);
    m_cboSIMAX->setObjectName(QStringLiteral("cboSIMAX"));
    m_cboSIMAX->setToolTip(QStringLiteral("Ende der Kompressions- und Bruchkurven"));
    for (double wert : {0.2, 0.4, 0.6, 0.8, 1.0, 2.0, 4.0, 6.0, 8.0, 10.0})
        m_cboSIMAX->addItem(vorgabe(wert));
    // Index 4 is 1.0 in the list above. The combo's current text is the curve end that the stress
    // checks and the preloading warning read.
    m_cboSIMAX->setCurrentIndex(4);
    m_cboSIMAX->setFixedWidth(sia->width());
    zeile(r, 5, l("lblSIMAX", index(QStringLiteral("σ"), QStringLiteral("max"))),
          {{l("lblSIMAXE", mn), m_cboSIMAX}});

    // The default is an integer, so it is written directly rather than formatted regionally.
    QLineEdit* n = f("txtN", QStringLiteral("100"));
    n->setToolTip(QStringLiteral("Anzahl der Punkte entlang der Kompressions- und Bruchkurven"));
    QLabel* lblN = l("lblN", QStringLiteral("Unterteilungen"));
    lblN->setBuddy(n);
    // The label spans columns 0 and 1, so the field sits in column 2, under the first number field
    // of the rows above.
    r->addWidget(lblN, 6, 0, 1, 2);
    r->addWidget(n, 6, 2);
    // Column 7 and row 7 lie beyond every control and take up any extra space, keeping the fields
    // packed to the top left.
    r->setColumnStretch(7, 1);
    r->setRowStretch(7, 1);

    // Ties the record's column names to the controls. The SIMAX entry has no text field, only the
    // combo, so loops over e2 must test the text pointer, as the constructor and feldMeldung do.
    m_felder.e2 = {{QStringLiteral("A1"), a1},    {QStringLiteral("C1S"), c1s}, {QStringLiteral("C1"), c1},
                   {QStringLiteral("A2"), a2},    {QStringLiteral("C2S"), c2s}, {QStringLiteral("C2"), c2},
                   {QStringLiteral("SIBK"), sibk}};
    m_felder.e2.append({QStringLiteral("SIA"), sia});
    m_felder.e2.append({QStringLiteral("SIMAX"), nullptr, m_cboSIMAX});
    m_felder.e2.append({QStringLiteral("N"), n});
    m_felder.e2.append({QStringLiteral("SI0"), si0});
    m_felder.e2.append({QStringLiteral("E0"), e0});
    return seite;
}

QWidget* mdiEINGABE::registerMohr() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Register1"));
    QGridLayout* r = tabellenRaster(seite);
    auto f = [this](const char* name, const QString& wert = {}) {
        return zahlenfeld(QString::fromLatin1(name), wert);
    };
    auto l = [seite](const char* name, const QString& text) {
        return beschriftung(QString::fromLatin1(name), text, seite);
    };

    QLineEdit *a = f("txtA"), *b = f("txtB"), *c = f("txtC");
    // "a [°]" has no index, so bezeichnungenSammeln puts the row's symbol before it and names the
    // field "φ a [°]".
    zeile(r, 0, l("lblPHI", QStringLiteral("φ :")),
          {{l("lblA", QStringLiteral("a [°]")), a},
           {l("lblB", QStringLiteral("b [°]")), b},
           {l("lblC", QStringLiteral("c [°]")), c}});
    QLineEdit *ar = f("txtAR"), *cr = f("txtCR");
    // These labels carry their own index, so their names stand alone, for example "ar [°]".
    zeile(r, 1, l("lblPHIR", index(QStringLiteral("φ"), QStringLiteral("r"), QStringLiteral(" :"))),
          {{l("lblAR", index(QStringLiteral("a"), QStringLiteral("r"), QStringLiteral(" [°]"))), ar},
           {l("lblCR", index(QStringLiteral("c"), QStringLiteral("r"), QStringLiteral(" [°]"))), cr}});
    QLineEdit *sibs = f("txtSIBS", vorgabe(0.1)), *ebs = f("txtEBS");
    zeile(r, 2, l("lblSIBS", index(QStringLiteral("σ"), QStringLiteral("b"))),
          {{l("lblSIBSE", QStringLiteral("[MN/m²]")), sibs},
           {l("lblEBS", index(QStringLiteral("e"), QStringLiteral("b"), QStringLiteral(" [-]"))), ebs}});
    r->setColumnStretch(7, 1);
    r->setRowStretch(3, 1);
    m_felder.e2.append({{QStringLiteral("A"), a},
                        {QStringLiteral("B"), b},
                        {QStringLiteral("C"), c},
                        {QStringLiteral("AR"), ar},
                        {QStringLiteral("CR"), cr},
                        {QStringLiteral("SIBS"), sibs},
                        {QStringLiteral("EBS"), ebs}});
    return seite;
}

QWidget* mdiEINGABE::registerCoulomb() {
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Register2"));
    // From left to right: the Coulomb fields with the warning beneath them, the grid holder, the
    // column of buttons, then stretch.
    auto* spalten = new QHBoxLayout(seite);
    spalten->setContentsMargins(18, 16, 18, 16);
    spalten->setSpacing(24);

    auto* links = new QWidget(seite);
    QGridLayout* r = new QGridLayout(links);
    r->setContentsMargins(0, 0, 0, 0);
    r->setHorizontalSpacing(10);
    r->setVerticalSpacing(8);
    auto l = [links](const char* name, const QString& text) {
        return beschriftung(QString::fromLatin1(name), text, links);
    };
    QLineEdit* si1 = zahlenfeld(QStringLiteral("txtSI1"), vorgabe(0.1));
    QLineEdit* si2 = zahlenfeld(QStringLiteral("txtSI2"), vorgabe(0.4));
    zeile(r, 0, l("lblSI1", index(QStringLiteral("σ"), QStringLiteral("1"))),
          {{l("lblSI1E", QStringLiteral("[MN/m²]")), si1}});
    zeile(r, 1, l("lblSI2", index(QStringLiteral("σ"), QStringLiteral("2"))),
          {{l("lblSI2E", QStringLiteral("[MN/m²]")), si2}});
    // The warning about preloading stresses out of range, under the Coulomb stresses beside the grid.
    m_lblSIV = new QLabel(links);
    m_lblSIV->setObjectName(QStringLiteral("lblSIV"));
    m_lblSIV->setWordWrap(true);
    // Plain text, so a message is never read as markup.
    m_lblSIV->setTextFormat(Qt::PlainText);
    m_lblSIV->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblSIV->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_lblSIV->hide();
    // Spans all three columns of the left block, below the σ2 row.
    r->addWidget(m_lblSIV, 2, 0, 1, 3);
    r->setRowStretch(3, 1);
    spalten->addWidget(links, 0, Qt::AlignTop);

    // Grid, cell editor and header picture share this holder without a layout; rasterEinrichten
    // gives the holder and the grid their fixed geometry, and taste() leaves Escape alone while
    // the focus lies inside it.
    m_rasterTraeger = new QWidget(seite);
    m_rasterTraeger->setObjectName(QStringLiteral("Rastertraeger"));
    auto* grid = new GridControl(m_rasterTraeger);
    grid->setObjectName(QStringLiteral("msgFLX"));
    grid->setIndex(0);
    m_txtFLX = new QLineEdit(m_rasterTraeger);
    m_txtFLX->setObjectName(QStringLiteral("txtFLX"));
    setControlIndex(*m_txtFLX, 0);
    m_picFLX = new PictureBox(m_rasterTraeger);
    m_picFLX->setObjectName(QStringLiteral("picFLX"));
    setControlIndex(*m_picFLX, 0);
    m_felder.msgFLX = grid;
    spalten->addWidget(m_rasterTraeger, 0, Qt::AlignTop);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(8);
    // rasterEinrichten finds these buttons by name to connect them, so a renamed entry here leaves
    // that button without an action.
    const struct {
        const char* name;
        const char* text;
    } befehle[] = {
        {"cmdH", "Zeile einfügen"}, {"cmdW", "Zeile entfernen"}, {"cmdK", "Kopieren"}, {"cmdE", "Einfügen"}};
    for (const auto& b : befehle) {
        auto* knopf = new QPushButton(QString::fromUtf8(b.text), seite);
        knopf->setObjectName(QString::fromLatin1(b.name));
        setControlIndex(*knopf, 0);
        knoepfe->addWidget(knopf);
    }
    knoepfe->addStretch(1);
    spalten->addLayout(knoepfe);
    spalten->addStretch(1);

    // feldMeldung tests the names txtSI1 and txtSI2 before it walks e2, so these two run the
    // stress check against the curve range and never the column range check.
    m_felder.e2.append({QStringLiteral("SI1"), si1});
    m_felder.e2.append({QStringLiteral("SI2"), si2});
    return seite;
}

// The grid editor for the preloading stresses: "Nr." and the stress, then the font, the headers and no
// data row.
// The labels the boxes name the controls by: the field's label as the form shows it, after the row's symbol
// where the label alone does not say which value it is, and the tab.
void mdiEINGABE::bezeichnungenSammeln() {
    // Returns the caption of the tab containing w, or an empty string for a control outside the
    // tab control, such as the identifier and the comment.
    const auto registerkarte = [this](const QWidget* w) {
        for (int i = 0; i < m_tab->count(); ++i)
            if (m_tab->widget(i)->isAncestorOf(w))
                return m_tab->tabText(i);
        return QString();
    };
    // Only labels that have a buddy make an entry, keyed by that buddy; symbol labels have none.
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* f = label->buddy();
        if (!f)
            continue;
        QString text = klartext(label->text());
        // In a grid the label is prefixed with column 0 of its field's row. Example: lblA1's "a
        // [MN/m²]" becomes "Es,1 a [MN/m²]". lblN spans column 0 itself, so it finds itself and
        // stays "Unterteilungen"; the identifier frame uses a box layout, so the cast fails and no
        // prefix is added.
        if (auto* raster = qobject_cast<QGridLayout*>(f->parentWidget()->layout())) {
            int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
            raster->getItemPosition(raster->indexOf(f), &zeile, &spalte, &zeilen, &spalten);
            QLayoutItem* links = raster->itemAtPosition(zeile, 0);
            auto* symbol = links ? qobject_cast<QLabel*>(links->widget()) : nullptr;
            // A label with its own index ("eo", "ar") names the value alone; "a", "c" need their row's.
            if (symbol && symbol != label && !label->text().contains(QLatin1String("<sub>")))
                text = klartext(symbol->text()) + QLatin1Char(' ') + text;
        }
        m_felder.bezeichnungen.insert(f, {text, registerkarte(f)});
    }
    // The grids have no buddy labels, so their names are fixed here; insert replaces any entry
    // already under the same key.
    m_felder.bezeichnungen.insert(m_felder.msgFLX,
                                  {QStringLiteral("σv [MN/m²]"), registerkarte(m_felder.msgFLX)});
    m_felder.bezeichnungen.insert(m_felder.msgVER, {QStringLiteral("σ′ [MN/m²], ε [%], Ast 0/1"),
                                                    registerkarte(m_felder.msgVER)});
    m_felder.bezeichnungen.insert(m_felder.msgSCH, {QStringLiteral("σ′ [MN/m²], τ [MN/m²], Art 0/1"),
                                                    registerkarte(m_felder.msgSCH)});
}

void mdiEINGABE::rasterEinrichten() {
    GridControl* grid = m_felder.msgFLX;
    // Each list set below has two entries, one for the row number column and one for the stress
    // column, in that order.
    m_flx = std::make_unique<clsFLX>();
    m_flx->setEFLX(grid);
    m_flx->setETXT(m_txtFLX);
    m_flx->setEPIC(m_picFLX);
    m_flx->setELSB({15, 25});
    m_flx->setELST1({"Nr.", "{g,1}s{t,1}v"});
    m_flx->setELST2({"", "[MN/m²]"});
    m_flx->setELSTTT({"", ""});
    m_flx->setELSTYP({1, 0});
    m_flx->setELFORMAT({"#0", "#0.00"});
    m_flx->setELA({1, 2});
    m_flx->SCHRIFTEINSTELLUNGEN(QString(), 11, 0, 0, 0, 0);

    // Room for the two header lines, ten rows and the vertical scroll bar.
    const int rahmen = 4;
    // The width is taken from the column widths set above, so it must be computed after those
    // settings; the 4 pixels are the frame. The height is the header row plus ten default rows.
    const int breite =
        grid->colWidth(0) + grid->colWidth(1) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + rahmen;
    const int hoehe = grid->rowHeight(0) + 10 * grid->defaultRowHeight() + rahmen;
    grid->setGeometry(0, 0, breite, hoehe);
    m_rasterTraeger->setFixedSize(breite, hoehe);
    m_flx->BESCHRIFTEN();
    m_flx->ZEILEENTFERNEN();

    // No check on the grid's keys: a box then would take the keys meant for the cell. The warning follows
    // the values instead, which change only when an edit is committed, a block pasted or a record loaded.
    m_flxEvents = std::make_unique<FlxEvents>(*m_flx);
    QAbstractItemModel* modell = grid->table()->model();
    // Every kind of model change and every change of the range (σA, σmax) goes through
    // vorbelastungenVormerken, so a paste of many cells makes one check on the next pass of the
    // event loop. The txtSIA field already exists here because aufbauen ran first.
    connect(modell, &QAbstractItemModel::dataChanged, this, [this] { vorbelastungenVormerken(); });
    connect(modell, &QAbstractItemModel::rowsInserted, this, [this] { vorbelastungenVormerken(); });
    connect(modell, &QAbstractItemModel::rowsRemoved, this, [this] { vorbelastungenVormerken(); });
    connect(modell, &QAbstractItemModel::modelReset, this, [this] { vorbelastungenVormerken(); });
    connect(feld(QStringLiteral("txtSIA")), &QLineEdit::textChanged, this, [this] { vorbelastungenVormerken(); });
    connect(m_cboSIMAX, &QComboBox::currentIndexChanged, this, [this] { vorbelastungenVormerken(); });
    const auto knopf = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(knopf("cmdH"), &QPushButton::clicked, this, [this] {
        // As in OK, the open cell editor's value goes into the grid before any row is added or
        // removed.
        m_flx->EINFUEGEN(0);
        m_flx->ZEILEEINFUEGEN();
    });
    connect(knopf("cmdW"), &QPushButton::clicked, this, [this] {
        m_flx->EINFUEGEN(0);
        m_flx->ZEILEENTFERNEN();
    });
    // The same calls that Ctrl+C and Ctrl+V make in taste() when a grid has the focus.
    connect(knopf("cmdK"), &QPushButton::clicked, this, [this] { m_flx->BEARBEITEN(-1, 0); });
    connect(knopf("cmdE"), &QPushButton::clicked, this, [this] { m_flx->EINFUEGEN(-1); });
    // The header picture can only be placed once the grid is laid out in view.
    connect(m_tab, &QTabWidget::currentChanged, this, [this] { kopfNeuZeichnen(); });
}

} // namespace talur
