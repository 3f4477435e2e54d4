#include "input/mdiEINGABE.h"

#include "input/EingabePruefung.h"
#include "input/FlxEvents.h"
#include "input/clsFLX.h"
#include "platform/grid/GridControl.h"
#include "records/RunContext.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace talur {

mdiEINGABE::mdiEINGABE(RunContext& kontext, EingabeUmgebung umgebung, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_umgebung(std::move(umgebung)), m_sprache(kontext.SPRACHE()),
      m_dezimalpunkt(kontext.DEZIMALPUNKT()) {
    setObjectName(QStringLiteral("mdiEINGABE"));
    aufbauen();
    rasterEinrichten();
    versuchEinrichten();
    scherEinrichten();
    groessenFestlegen();
    m_transfer = std::make_unique<EingabeTransfer>(kontext, m_sprache);
    bezeichnungenSammeln();
    m_felder.txtKEN->setProperty("talurPruefen", true);
    for (const EingabeFelder::Feld& f : m_felder.e2)
        if (f.text)
            f.text->setProperty("talurPruefen", true);
    beobachten(this);
    anordnen();
}

mdiEINGABE::~mdiEINGABE() {
    // The editor's event forwarding goes before the editor and the controls it watches.
    m_flxEvents.reset();
    m_verEvents.reset();
    m_schEvents.reset();
}

QLineEdit* mdiEINGABE::feld(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

bool mdiEINGABE::OEFFNEN(int32_t ID) {
    return m_transfer->OEFFNEN(ID, m_felder);
}

bool mdiEINGABE::setFeld(const QString& name, const QString& text) {
    QLineEdit* f = feld(name);
    if (!f)
        return false;
    f->setText(text);
    return true;
}

bool mdiEINGABE::OK(int32_t ID) {
    // An open cell editor holds a value that is not in the grid yet.
    m_flx->EINFUEGEN(0);
    m_ver->EINFUEGEN(0);
    m_sch->EINFUEGEN(0);
    if (!pruefen())
        return false;
    if (m_transfer->OK(ID, m_felder))
        return true;
    if (QWidget* f = m_transfer->fehlerFeld())
        feldZeigen(f);
    return false;
}

bool mdiEINGABE::pruefen() {
    // Tab by tab as the fields stand; the start of the curves before the Coulomb stresses that lie above it.
    static const char* const reihenfolge[] = {"txtA1",  "txtC1S", "txtC1",  "txtA2", "txtC2S", "txtC2",  "txtSIBK",
                                              "txtSI0", "txtE0",  "txtSIA", "txtN",  "txtA",   "txtB",   "txtC",
                                              "txtAR",  "txtCR",  "txtSIBS", "txtEBS", "txtSI1", "txtSI2"};
    for (const char* name : reihenfolge) {
        QLineEdit* f = feld(QString::fromLatin1(name));
        if (const auto meldung = feldMeldung(f)) {
            zeigen(*meldung);
            feldZeigen(f);
            return false;
        }
    }
    // The values right of the row number; a grid without rows keeps an empty row that stands for none.
    const auto datenzeilen = [](const GridControl& g) {
        QList<QStringList> zeilen;
        if (g.enabled())
            for (int r = g.fixedRows(); r < g.rows(); ++r) {
                QStringList werte;
                for (int c = 1; c < g.cols(); ++c)
                    werte << g.text(r, c);
                zeilen << werte;
            }
        return zeilen;
    };
    QStringList vorbelastungen;
    for (const QStringList& zeile : datenzeilen(*m_felder.msgFLX))
        vorbelastungen << zeile.front();
    if (const auto fehler = eingabe::vorbelastungsBereich(vorbelastungen, m_sprache))
        return zeileZeigen(*m_felder.msgFLX, *fehler);
    if (const auto fehler = eingabe::scherBereich(datenzeilen(*m_felder.msgSCH), m_sprache))
        return zeileZeigen(*m_felder.msgSCH, *fehler);
    return true;
}

bool mdiEINGABE::zeileZeigen(GridControl& g, const eingabe::ZeilenMeldung& fehler) {
    zeigen(fehler.meldung);
    feldZeigen(&g);
    g.setRow(g.fixedRows() + fehler.zeile);
    g.setCol(fehler.spalte);
    g.showCurrent();
    return false;
}

std::optional<Meldung> mdiEINGABE::feldMeldung(QLineEdit* f) const {
    if (!f)
        return std::nullopt;
    const QString name = f->objectName();
    if (f == m_felder.txtKEN)
        return eingabe::kennungPruefung(f->text(), m_sprache);
    if (name == QLatin1String("txtN"))
        return eingabe::unterteilungenPruefung(f->text(), m_sprache);
    if (name == QLatin1String("txtSI1") || name == QLatin1String("txtSI2"))
        return eingabe::spannungsPruefung(
            f->text(), feld(QStringLiteral("txtSIA"))->text(), m_cboSIMAX->currentText(),
            name == QLatin1String("txtSI1") ? QStringLiteral("Sigma 1") : QStringLiteral("Sigma 2"), m_sprache);
    for (const EingabeFelder::Feld& e2 : m_felder.e2)
        if (e2.text == f)
            return eingabe::bereichsPruefung(e2.spalte, f->text(), m_felder.bezeichnungen.value(f).feld,
                                             m_sprache);
    return std::nullopt;
}

bool mdiEINGABE::feldPruefen(QLineEdit* f) {
    const std::optional<Meldung> meldung = feldMeldung(f);
    if (!meldung)
        return true;
    zeigen(*meldung);
    return false;
}

void mdiEINGABE::feldZeigen(QWidget* f) {
    if (!f)
        return;
    for (int i = 0; i < m_tab->count(); ++i)
        if (m_tab->widget(i)->isAncestorOf(f))
            m_tab->setCurrentIndex(i);
    // The program's own move: the field left behind runs no check.
    m_fokusZurueck = true;
    f->setFocus(Qt::OtherFocusReason);
    m_fokusZurueck = false;
    if (auto* text = qobject_cast<QLineEdit*>(f))
        text->selectAll();
}

void mdiEINGABE::vorbelastungenPruefen() {
    m_sivVorgemerkt = false;
    const GridControl& g = *m_felder.msgFLX;
    QStringList spalte1;
    if (g.enabled()) // a grid without rows keeps an empty row that stands for none
        for (int r = 0; r < g.rows(); ++r)
            spalte1 << g.text(r, 1);
    const QString hinweis = eingabe::vorbelastungsHinweis(spalte1, feld(QStringLiteral("txtSIA"))->text(),
                                                          m_cboSIMAX->currentText(), m_sprache);
    m_lblSIV->setText(hinweis);
    m_lblSIV->setVisible(!hinweis.isEmpty());
}

// Many changes at once (a paste, a loaded record) make one check.
void mdiEINGABE::vorbelastungenVormerken() {
    if (m_sivVorgemerkt)
        return;
    m_sivVorgemerkt = true;
    QTimer::singleShot(0, this, [this] {
        if (m_sivVorgemerkt)
            vorbelastungenPruefen();
    });
}

// --- keys and focus ---------------------------------------------------------------------------------------

// The form sees every key before its controls: all of them, also those added later, are watched.
void mdiEINGABE::beobachten(QObject* objekt) {
    objekt->installEventFilter(this);
    for (QObject* kind : objekt->children())
        if (kind->isWidgetType())
            beobachten(kind);
}

bool mdiEINGABE::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* kind = static_cast<QChildEvent*>(event)->child();
        if (kind->isWidgetType())
            beobachten(kind);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (taste(watched, event))
            return true;
        break;
    case QEvent::Resize:
        if (m_rollen && watched == m_rollen->viewport())
            anordnen();
        break;
    case QEvent::FocusOut:
        if (auto* f = qobject_cast<QLineEdit*>(watched); f && f->property("talurPruefen").toBool())
            fokusVerloren(f, event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool mdiEINGABE::taste(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool dezimaltaste = (key->modifiers() & Qt::KeypadModifier) &&
                              (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
    QWidget* fokus = QApplication::focusWidget();
    // Copy and paste go to the grid that has the focus: the stresses or the measured points.
    const auto imRaster = [fokus](GridControl* grid, const clsFLX& editor) {
        return fokus && (fokus == grid || grid->isAncestorOf(fokus)) && !editor.editing();
    };
    clsFLX* raster = imRaster(m_felder.msgFLX, *m_flx)   ? m_flx.get()
                     : imRaster(m_felder.msgVER, *m_ver) ? m_ver.get()
                     : imRaster(m_felder.msgSCH, *m_sch) ? m_sch.get()
                                                         : nullptr;
    const bool rasterFokus = raster != nullptr;
    const bool kopieren = mods == Qt::ControlModifier && key->key() == Qt::Key_C && rasterFokus;
    const bool einfuegen = mods == Qt::ControlModifier && key->key() == Qt::Key_V && rasterFokus;
    const bool speichern = mods == Qt::ControlModifier && key->key() == Qt::Key_S;
    const bool beenden = mods == Qt::AltModifier && key->key() == Qt::Key_Q;
    const bool trennzeichen = dezimaltaste && key->text() != m_dezimalpunkt && !m_dezimalpunkt.isEmpty();
    // Escape throws nothing away: outside the grids and their cell editors (whose own Escape it stays) and
    // open lists it is claimed and does nothing.
    const auto imRasterOderEditor = [fokus](QWidget* w) { return fokus && (fokus == w || w->isAncestorOf(fokus)); };
    const bool escape = mods == Qt::NoModifier && key->key() == Qt::Key_Escape && fokus &&
                        !QApplication::activePopupWidget() && !imRasterOderEditor(m_rasterTraeger) &&
                        !imRasterOderEditor(m_versuchTraeger) && !imRasterOderEditor(m_scher.traeger);
    if (!(kopieren || einfuegen || speichern || beenden || trennzeichen || escape))
        return false;
    // Claimed before any shortcut of the main window can take it; acted on when the key is pressed.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (escape) {
        // nothing
    } else if (trennzeichen) {
        // The keypad's decimal key types the regional separator instead of its own character.
        const QChar zeichen = m_dezimalpunkt.front();
        QKeyEvent ersatz(QEvent::KeyPress, zeichen == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period,
                         Qt::NoModifier, m_dezimalpunkt);
        QCoreApplication::sendEvent(watched, &ersatz);
    } else if (kopieren) {
        raster->BEARBEITEN(-1, 0);
    } else if (einfuegen) {
        raster->EINFUEGEN(-1);
    } else if (speichern) {
        if (m_umgebung.befehlsfeldKlick)
            m_umgebung.befehlsfeldKlick(8);
    } else if (beenden) {
        if (m_umgebung.beenden)
            m_umgebung.beenden();
    }
    return true;
}

// A field that fails its check keeps the focus. Only the user leaves a field (Tab, a click, a mnemonic);
// focus lost to a box, a menu, another window or the program's own moves is no leaving.
bool mdiEINGABE::fokusVerloren(QLineEdit* f, QEvent* event) {
    const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
    const bool verlassen = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                           grund == Qt::MouseFocusReason || grund == Qt::ShortcutFocusReason;
    if (m_fokusZurueck || !verlassen)
        return true;
    if (feldPruefen(f))
        return true;
    QPointer<QLineEdit> zurueck(f);
    QTimer::singleShot(0, this, [this, zurueck] {
        if (zurueck)
            feldZeigen(zurueck);
    });
    return false;
}

// --- layout -----------------------------------------------------------------------------------------------

// The tab control centred, the identifier frame above it at its left edge.
void mdiEINGABE::anordnen() {
    if (isMinimized() || !m_tab)
        return;
    const int rahmenHoehe = m_fraKEN->height();
    const int tabOben = int(std::lround(1.5 * rahmenHoehe));
    const QSize sicht = m_rollen->viewport()->size();
    const int rand = 8;
    const QSize noetig(m_tab->width() + 2 * rand, tabOben + m_tab->height() + rand);
    m_flaeche->resize(sicht.expandedTo(noetig));
    const int tabLinks = std::max(rand, (m_flaeche->width() - m_tab->width()) / 2);
    m_tab->move(tabLinks, tabOben);
    m_fraKEN->move(tabLinks, tabOben - int(std::lround(1.15 * rahmenHoehe)));
}

void mdiEINGABE::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

void mdiEINGABE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    anordnen();
    kopfNeuZeichnen();
}

// The header picture lies over the grid's fixed row: placed again once the grid has its place in view.
void mdiEINGABE::kopfNeuZeichnen() {
    QTimer::singleShot(0, this, [this] {
        if (m_felder.msgFLX->isVisible())
            m_flx->BESCHRIFTEN();
        if (m_felder.msgVER->isVisible())
            m_ver->BESCHRIFTEN();
        if (m_felder.msgSCH->isVisible())
            m_sch->BESCHRIFTEN();
    });
}

} // namespace talur
