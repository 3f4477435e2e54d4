/*
 * Hosts the output page: a scroll area holds a drawing surface with five picture boxes for page 1
 * and three, initially hidden, for page 2. A tab bar above chooses the page when there is more
 * than one. AusgabeSeite does the drawing on these surfaces, which it receives at construction.
 * This widget lays them out in millimetres at a zoom set by the chosen view, and redraws after
 * zoom changes. It also turns keys and clicks into calls on the SeitenUmgebung callbacks.
 * m_zeichnet marks a drawing in progress, so that a zoom change then defers its redraw to the
 * single-shot timer.
 */
#include "page/mdiSEITE1.h"

#include "page/SeitenLayout.h"
#include "platform/draw/PictureBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace talur {

namespace {

// Rounds millimetres to whole pixels: 100 mm at 3.78 px/mm gives 378.
int pixel(double mm, double pixelProMm) { return static_cast<int>(std::lround(mm * pixelProMm)); }

// Below this the text is no longer legible; larger only makes a big window scroll.
constexpr double kKleinsterZoom = 0.25;
constexpr double kGroessterZoom = 4.0;

} // namespace

mdiSEITE1::mdiSEITE1(RunContext& kontext, SeitenUmgebung umgebung, QWidget* parent)
    : QWidget(parent), m_kontext(kontext), m_umgebung(std::move(umgebung)) {
    setObjectName(QStringLiteral("mdiSEITE1"));
    setFocusPolicy(Qt::StrongFocus);
    m_rolle = new QScrollArea(this);
    m_rolle->setObjectName(QStringLiteral("Rollbereich"));
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setWidgetResizable(false);
    // The page keeps the focus: it sees the keys first and scrolls with the rest.
    m_rolle->setFocusPolicy(Qt::NoFocus);
    // Created without a parent; setWidget below makes the scroll area its owner.
    m_flaeche = new PictureBox;
    // The page's own drawing surface; not one of the page's picture boxes (picBILD11 ... picBILD15).
    m_flaeche->setObjectName(QStringLiteral("Seitenflaeche"));
    // With this filter, and the one on each box, clicks and keys pass through eventFilter.
    m_flaeche->installEventFilter(this);
    static const char* const namen[] = {"picBILD11", "picBILD12", "picBILD13", "picBILD14", "picBILD15"};
    for (size_t i = 0; i < m_bilder.size(); ++i) {
        PictureBox* box = new PictureBox(m_flaeche);
        box->setObjectName(QString::fromLatin1(namen[i]));
        box->setTag(QStringLiteral("11"));
        box->installEventFilter(this);
        m_bilder[i] = box;
    }
    static const char* const versuchsnamen[] = {"picBILD21", "picBILD22", "picBILD23"};
    for (size_t i = 0; i < m_versuch.size(); ++i) {
        PictureBox* box = new PictureBox(m_flaeche);
        box->setObjectName(QString::fromLatin1(versuchsnamen[i]));
        box->setTag(QStringLiteral("11"));
        box->installEventFilter(this);
        // The page-2 boxes start hidden; felderZeigen switches between the two sets.
        box->hide();
        m_versuch[i] = box;
    }
    m_rolle->setWidget(m_flaeche);
    m_seitenwahl = new QTabBar(this);
    m_seitenwahl->setObjectName(QStringLiteral("Seitenwahl"));
    m_seitenwahl->addTab(QStringLiteral("Seite 1: Kennwerte"));
    m_seitenwahl->addTab(QStringLiteral("Seite 2: Versuchsauswertung"));
    m_seitenwahl->setToolTip(QStringLiteral("Strg+Bild ab / Strg+Bild auf"));
    // The page keeps the focus and its keys; the bar is chosen with the mouse or those keys.
    m_seitenwahl->setFocusPolicy(Qt::NoFocus);
    m_seitenwahl->hide();
    // Tab changes call zeigeSeite, and index + 1 turns the 0-based tab into a 1-based page number.
    // seiteAnzeigen sets the index with signals blocked, so this does not loop.
    connect(m_seitenwahl, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index + 1 != m_seite->seitennummer())
            zeigeSeite(index + 1);
    });
    m_nachGroesse = new QTimer(this);
    m_nachGroesse->setSingleShot(true);
    // Each resize restarts the timer, so a drag redraws only once, 60 ms after the last resize.
    m_nachGroesse->setInterval(60);
    connect(m_nachGroesse, &QTimer::timeout, this, [this] { neuZeichnen(); });
    // The fifth box's vertical bar scrolls its table. Each move redraws BILD17, BILD18 and BILD19.
    m_vscBILD15 = m_bilder[4]->verticalBar();
    m_vscBILD15->setObjectName(QStringLiteral("vscBILD15"));
    m_vscBILD15->installEventFilter(this);
    connect(m_vscBILD15, &QScrollBar::valueChanged, this, [this] {
        // The bar may signal before m_seite is created below.
        if (!m_seite)
            return;
        m_seite->BILD17();
        m_seite->BILD18();
        m_seite->BILD19();
    });

    SeitenFlaechen flaechen;
    flaechen.seite = m_flaeche;
    // The surface serves as both page and frame, so the frame's extent is the surface's size.
    flaechen.rahmen = m_flaeche;
    for (size_t i = 0; i < m_bilder.size(); ++i)
        flaechen.bilder[i] = m_bilder[i];
    for (size_t i = 0; i < m_versuch.size(); ++i)
        flaechen.versuch[i] = m_versuch[i];
    flaechen.vscBILD15 = m_vscBILD15;
    m_seite = std::make_unique<AusgabeSeite>(kontext, flaechen);
    m_seite->setFortschritt(m_umgebung.fortschritt);
    // The boxes get their places for the current view before anything is loaded.
    anordnen();
}

// Releases the page also when the window is destroyed without a close event.
mdiSEITE1::~mdiSEITE1() { freigeben(); }

// Fenster fits both sides, Breite fits the width, and Original keeps 1.0. The result is clamped to
// 0.25..4. Breite example: a free area of 800×600 px and a sheet of 794×1123 px give 1.0076. The
// height of 1131 exceeds 600, so with a 17 px bar the zoom becomes 783 / 794 ≈ 0.986.
double mdiSEITE1::zoomFuer(QSize frei, QSizeF blatt, int balken) const {
    double zoom = 1.0;
    switch (m_ansicht) {
    case Seitenansicht::Fenster: zoom = std::min(frei.width() / blatt.width(), frei.height() / blatt.height()); break;
    case Seitenansicht::Breite:
        zoom = frei.width() / blatt.width();
        if (blatt.height() * zoom > frei.height()) // the vertical scroll bar takes its share of the width
            zoom = (frei.width() - balken) / blatt.width();
        break;
    case Seitenansicht::Original: break;
    }
    return std::clamp(zoom, kKleinsterZoom, kGroessterZoom);
}

// Returns whether the zoom changed, which is when callers must redraw everything.
bool mdiSEITE1::anordnen() {
    const int wahlHoehe = m_seitenwahl->isHidden() ? 0 : m_seitenwahl->sizeHint().height();
    m_seitenwahl->setGeometry(0, 0, width(), wahlHoehe);
    m_rolle->setGeometry(rect().adjusted(0, wahlHoehe, 0, 0));
    // Pixels per millimetre at zoom 1, from the surface's logical dpi: 96 dpi gives 3.78.
    const double wahr = m_flaeche->logicalDpiX() / 25.4;
    const QSizeF blatt(seite::kBlattBreiteMm * wahr, seite::kBlattHoeheMm * wahr);
    const QSize frei = m_rolle->maximumViewportSize();
    const int balken = m_rolle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolle);
    const double zoom = zoomFuer(frei, blatt, balken);
    const bool geaendert = zoom != m_zoom;
    m_zoom = zoom;
    const double proMm = wahr * zoom;

    // The page surface covers the visible area, at least the extent of the pictures and a footer below them.
    const QSize seiteGross(pixel(seite::kBlattBreiteMm, proMm), pixel(seite::kBlattHoeheMm, proMm));
    // The scroll bars depend on each other. A vertical bar narrows the width, which may call for a
    // horizontal bar, which in turn lowers the height. The second test of senkrecht catches that
    // case.
    bool senkrecht = seiteGross.height() > frei.height();
    const bool waagrecht = seiteGross.width() > frei.width() - (senkrecht ? balken : 0);
    senkrecht = senkrecht || (waagrecht && seiteGross.height() > frei.height() - balken);
    const QSize sicht(frei.width() - (senkrecht ? balken : 0), frei.height() - (waagrecht ? balken : 0));
    m_flaeche->setZoom(zoom);
    // The surface is at least as large as the visible area, so its background fills the window
    // beyond the sheet.
    m_flaeche->resize(sicht.expandedTo(seiteGross));
    for (size_t i = 0; i < m_bilder.size(); ++i) {
        // The box rectangles come from the layout in millimetres, so the boxes scale with the
        // zoom.
        const seite::BildRechteck& feld = seite::bildfelder()[i];
        m_bilder[i]->setZoom(zoom);
        m_bilder[i]->setGeometry(pixel(feld.leftMm(), proMm), pixel(feld.topMm(), proMm), pixel(feld.widthMm(), proMm),
                                 pixel(feld.heightMm(), proMm));
    }
    for (size_t i = 0; i < m_versuch.size(); ++i) {
        const seite::BildRechteck& feld = seite::auswertungsfelder()[i];
        m_versuch[i]->setZoom(zoom);
        m_versuch[i]->setGeometry(pixel(feld.leftMm(), proMm), pixel(feld.topMm(), proMm),
                                  pixel(feld.widthMm(), proMm), pixel(feld.heightMm(), proMm));
    }
    return geaendert;
}

void mdiSEITE1::setAnsicht(Seitenansicht ansicht) {
    if (ansicht == m_ansicht)
        return;
    m_ansicht = ansicht;
    // Only a changed zoom on a loaded page redraws. During a drawing, the redraw waits for the
    // timer.
    if (anordnen() && m_seite->geladen()) {
        if (m_zeichnet)
            m_nachGroesse->start();
        else
            neuZeichnen();
    }
}

// Stops any pending deferred redraw, since this call makes it needless. It then clears the surface
// and all boxes and redraws with the page's current header and numbering flags.
void mdiSEITE1::neuZeichnen() {
    m_nachGroesse->stop();
    if (!m_seite->geladen())
        return;
    m_zeichnet = true;
    m_flaeche->clear();
    for (PictureBox* box : m_bilder)
        box->clear();
    for (PictureBox* box : m_versuch)
        box->clear();
    m_seite->KONTEXT(m_seite->HBOKF(), m_seite->HBOKFS());
    m_zeichnet = false;
}

void mdiSEITE1::laden(std::optional<int32_t> datensatz) {
    // Every load shows page 1, so its boxes must be in place before it draws.
    felderZeigen(1);
    anordnen();
    // A pending resize redraw would only repeat what the load draws.
    m_nachGroesse->stop();
    m_zeichnet = true;
    m_seite->laden(datensatz);
    m_zeichnet = false;
    // After the load, the page count and page number are known, and the tab bar and box sets
    // follow them.
    seiteAnzeigen();
}

void mdiSEITE1::setBlind(bool blind) {
    m_flaeche->setBlind(blind);
    for (PictureBox* box : m_bilder)
        box->setBlind(blind);
    for (PictureBox* box : m_versuch)
        box->setBlind(blind);
}

void mdiSEITE1::felderZeigen(int nummer) {
    // Only a change of page touches the boxes: a box hidden on its page stays hidden.
    if (nummer == m_sichtbareSeite)
        return;
    // Remembers which set is shown.
    m_sichtbareSeite = nummer;
    for (PictureBox* box : m_bilder)
        box->setVisible(nummer == 1);
    for (PictureBox* box : m_versuch)
        box->setVisible(nummer == 2);
}

void mdiSEITE1::seiteAnzeigen() {
    felderZeigen(m_seite->seitennummer());
    const bool wahl = m_seite->seitenanzahl() > 1;
    // The bar's visibility changes only when the page count crosses one. Its height shifts the
    // scroll area, so the layout, and perhaps the drawing, is redone.
    if (wahl != !m_seitenwahl->isHidden()) {
        m_seitenwahl->setVisible(wahl);
        if (anordnen() && m_seite->geladen())
            neuZeichnen();
    }
    // Blocks currentChanged so that setting the tab does not call zeigeSeite again.
    const QSignalBlocker still(m_seitenwahl);
    m_seitenwahl->setCurrentIndex(m_seite->seitennummer() - 1);
}

// Returns false for a page outside 1..seitenanzahl, and true when the page is already shown or has
// been switched. Page 1's boxes keep their drawing across switches. Only the surface and page 2's
// boxes are cleared.
bool mdiSEITE1::zeigeSeite(int nummer) {
    if (nummer < 1 || nummer > m_seite->seitenanzahl())
        return false;
    if (nummer == m_seite->seitennummer())
        return true;
    felderZeigen(nummer);
    m_flaeche->clear();
    for (PictureBox* box : m_versuch)
        box->clear();
    m_zeichnet = true;
    m_seite->zeigeSeite(nummer);
    m_zeichnet = false;
    seiteAnzeigen();
    return true;
}

void mdiSEITE1::KONTEXT(bool HBOKF, bool HBOKFS, ColorRef FARBEMDI, ColorRef FARBEPIC) {
    // A new background colour wipes a picture's drawing, as it always did; the redraw fills it again.
    m_flaeche->setBackColor(FARBEMDI);
    m_flaeche->clear();
    for (PictureBox* box : m_bilder) {
        box->setBackColor(FARBEPIC);
        box->clear();
    }
    for (PictureBox* box : m_versuch) {
        box->setBackColor(FARBEPIC);
        box->clear();
    }
    // The page then draws with the new header and numbering flags.
    m_seite->KONTEXT(HBOKF, HBOKFS);
}

bool mdiSEITE1::DRUCKEN(const Druckauftrag& auftrag) { return m_seite->DRUCKEN(auftrag); }

ColorRef mdiSEITE1::seitenfarbe() const { return m_flaeche->backColor(); }

// KONTEXT gives every box the same colour, so the first box's colour is read.
ColorRef mdiSEITE1::bildfarbe() const { return m_bilder[0]->backColor(); }

void mdiSEITE1::aktiviert() {
    if (m_umgebung.befehlsfeldVerbergen)
        m_umgebung.befehlsfeldVerbergen(14);
}

void mdiSEITE1::seiteGeklickt() {
    if (!m_umgebung.seitenKontext)
        return;
    KontextAnfrage anfrage;
    // The flags go out as the strings "1" and "0".
    anfrage.tagBOKF = m_seite->HBOKF() ? QStringLiteral("1") : QStringLiteral("0");
    anfrage.tagBOKFS = m_seite->HBOKFS() ? QStringLiteral("1") : QStringLiteral("0");
    anfrage.farbeSeite = seitenfarbe();
    anfrage.farbeBild = bildfarbe();
    m_umgebung.seitenKontext(anfrage);
}

// Escape gives 15, Alt+Q gives 0, which taste treats as ending, and Ctrl+S/P/C/W/A give 10 to 14.
// Only Ctrl, Alt and Shift are compared, and exactly, so Ctrl+Shift+S matches nothing.
std::optional<int> mdiSEITE1::tastenFeld(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier)
        return 15;
    if (event->key() == Qt::Key_Q && mods == Qt::AltModifier)
        return 0;
    if (mods != Qt::ControlModifier)
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_S: return 10;
    case Qt::Key_P: return 11;
    case Qt::Key_C: return 12;
    case Qt::Key_W: return 13;
    case Qt::Key_A: return 14;
    default: return std::nullopt;
    }
}

// Ctrl+PageDown and Ctrl+PageUp give the next and previous page, clamped to 1..seitenanzahl. With
// one page both give 1, which zeigeSeite accepts as already shown.
std::optional<int> mdiSEITE1::seitenTaste(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (mods != Qt::ControlModifier)
        return std::nullopt;
    if (event->key() == Qt::Key_PageDown)
        return std::min(m_seite->seitennummer() + 1, m_seite->seitenanzahl());
    if (event->key() == Qt::Key_PageUp)
        return std::max(m_seite->seitennummer() - 1, 1);
    return std::nullopt;
}

bool mdiSEITE1::taste(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // On a shortcut override the key is only claimed, and the page changes on the press that
    // follows.
    if (const std::optional<int> seite = seitenTaste(static_cast<QKeyEvent*>(event))) {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            zeigeSeite(*seite);
        return true;
    }
    const std::optional<int> feld = tastenFeld(static_cast<QKeyEvent*>(event));
    if (!feld)
        return false;
    // The page's keys win over shortcuts of the main window: claim them, then act on the press.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (*feld == 0) {
        if (m_umgebung.beenden)
            m_umgebung.beenden();
    } else if (m_umgebung.befehlsfeldKlick) {
        m_umgebung.befehlsfeldKlick(*feld);
    }
    return true;
}

bool mdiSEITE1::eventFilter(QObject* watched, QEvent* event) {
    // The page sees the keys before its controls.
    if (taste(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_flaeche) {
            seiteGeklickt();
            return true;
        }
        // Only the first two boxes open a picture menu, reported as 11 or 12.
        if (watched == m_bilder[0] || watched == m_bilder[1]) {
            if (m_umgebung.bildKontext)
                m_umgebung.bildKontext(watched == m_bilder[0] ? 11 : 12);
            return true;
        }
        // A click on a table box or on the second page's boxes is no click on the page.
        if (std::find(m_bilder.begin(), m_bilder.end(), watched) != m_bilder.end() ||
            std::find(m_versuch.begin(), m_versuch.end(), watched) != m_versuch.end())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The arrows, page keys, Home and End scroll the page.
bool mdiSEITE1::rollTaste(QKeyEvent* event) {
    QScrollBar* balken = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: balken = m_rolle->verticalScrollBar(); break;
    case Qt::Key_Left:
    case Qt::Key_Right: balken = m_rolle->horizontalScrollBar(); break;
    default: return false;
    }
    // A new event with the same key, modifiers and text goes straight to the bar, which scrolls by
    // its own steps.
    QKeyEvent kopie(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(balken, &kopie);
    return true;
}

void mdiSEITE1::keyPressEvent(QKeyEvent* event) {
    // Page keys come first, then scroll keys; any other key goes to QWidget.
    if (taste(event) || rollTaste(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool mdiSEITE1::event(QEvent* event) {
    // Page keys are claimed at the shortcut override, so the main window's shortcuts never see
    // them.
    if (event->type() == QEvent::ShortcutOverride && taste(event))
        return true;
    switch (event->type()) {
    case QEvent::WindowActivate: aktiviert(); break;
    case QEvent::Resize: {
        // The base class handles the resize first, so anordnen lays out with the new size.
        const bool ergebnis = QWidget::event(event);
        if (anordnen() && m_seite->geladen()) {
            // A new zoom draws everything again, once the window has its size.
            m_nachGroesse->start();
        } else if (m_seite->geladen() && m_seite->HBOKF()) {
            // The footer follows the window's bottom edge: the frame is drawn again for the new extent.
            m_seite->RAHMEN(kBildschirm);
        }
        return ergebnis;
    }
    default: break;
    }
    return QWidget::event(event);
}

void mdiSEITE1::closeEvent(QCloseEvent* event) {
    // Releases the page before accepting the close.
    freigeben();
    event->accept();
}

void mdiSEITE1::freigeben() {
    if (m_seite)
        m_seite->freigeben();
}

} // namespace talur
