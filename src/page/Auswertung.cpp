/*
 * Runs the evaluation menu commands against the project connection. menueOeffnen counts the active
 * E1 records and, for exactly one, makes sure it has an A1 row, which decides the enabled
 * commands; berechnen loads and shows the output page; neuberechnen replaces the A1 row, runs the
 * computation, shows the page and then clears BONEU. Each command is a list of ErrorRunner steps,
 * and the environment's optional callbacks drive progress, busy state, window lock and command
 * fields.
 */
#include "page/Auswertung.h"

#include "page/SeitenFarben.h"
#include "page/clsBERECHNEN.h"
#include "page/mdiSEITE1.h"
#include "platform/core/Database.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/MenuCaption.h"
#include "platform/core/Services.h"
#include "records/RunContext.h"

namespace talur {

namespace {

constexpr int kNachSeitePauseMs = 1500;

// Undoes a hook's "on" state when the routine leaves, also by an exception.
class Zuruecksetzen {
public:
    explicit Zuruecksetzen(std::function<void()> aktion) : m_aktion(std::move(aktion)) {}
    ~Zuruecksetzen() {
        if (m_aktion)
            m_aktion();
    }
    Zuruecksetzen(const Zuruecksetzen&) = delete;
    Zuruecksetzen& operator=(const Zuruecksetzen&) = delete;

private:
    std::function<void()> m_aktion;
};

QString a1Abfrage(int32_t id) {
    return QStringLiteral("SELECT [ID],[BONEU] FROM [A1] WHERE [ID]=") + QString::number(id);
}

} // namespace

// Commands are enabled only for exactly one active record: with BONEU true only Neuberechnen, with
// false both; any other count leaves the menu as constructed.
AuswertenMenue auswertenMenue(int aktiveDatensaetze, bool boneu) {
    AuswertenMenue menue; // "&Eingabegrafik", "&MBerechnen" and "&FBerechnen" stay disabled
    if (aktiveDatensaetze == 1) {
        menue.berechnen = !boneu;
        menue.neuberechnen = true;
    }
    return menue;
}

Auswertung::Auswertung(RunContext& kontext, AuswertungsUmgebung umgebung)
    : m_kontext(kontext), m_umgebung(std::move(umgebung)) {}

const QList<int>& Auswertung::befehlsfelder() {
    static const QList<int> felder{10, 11, 12, 13, 14, 15};
    return felder;
}

QString Auswertung::titel(const char* deutsch, const char* englisch) const {
    // The box titles read the menu captions without their access keys.
    return captionText(QString::fromUtf8(m_kontext.SPRACHE() == 1 ? englisch : deutsch));
}

void Auswertung::fortschritt(int wert) {
    if (m_umgebung.fortschritt)
        m_umgebung.fortschritt(wert);
}

void Auswertung::fortschrittSichtbar(bool sichtbar) {
    if (m_umgebung.fortschrittSichtbar)
        m_umgebung.fortschrittSichtbar(sichtbar);
}

void Auswertung::beschaeftigt(bool an) {
    if (m_umgebung.beschaeftigt)
        m_umgebung.beschaeftigt(an);
}

// Shows 100 and lets it paint, waits kNachSeitePauseMs, then hides the bar and resets it to 0 for
// the next command.
void Auswertung::pause() {
    fortschritt(100);
    eventPump().processEvents();
    clock().sleep(kNachSeitePauseMs);
    fortschrittSichtbar(false);
    fortschritt(0);
}

AuswertenMenue Auswertung::menueOeffnen() {
    int anzahl = 0;
    int32_t id = 0;
    bool boneu = false;
    beschaeftigt(true);
    // Busy state is switched on before the guard exists, and the guard switches it off when the
    // method leaves.
    Zuruecksetzen zeiger([this] { beschaeftigt(false); });
    ErrorRunner runner(titel("&Auswerten", "&Evaluate"), ErrorPrefix::English);
    runner.run({
        [&] {
            Recordset aktive;
            aktive.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE [AKT]=true"), m_kontext.cnnX);
            // anzahl stays 0 when no record is active; the key is read only for exactly one.
            if (!aktive.eof()) {
                aktive.moveLast();
                anzahl = aktive.recordCount();
            }
            if (anzahl == 1) {
                aktive.moveFirst();
                id = aktive.value(QStringLiteral("ID")).toInt32();
            }
            aktive.close();
        },
        [&] {
            if (anzahl != 1)
                return;
            Recordset a1;
            a1.open(a1Abfrage(id), m_kontext.cnnX);
            // Opening the menu writes a missing A1 row with BONEU true, so Berechnen stays
            // disabled until a recalculation clears it.
            if (a1.eof()) {
                a1.addNew();
                a1.setValue(QStringLiteral("ID"), Variant(id));
                a1.setValue(QStringLiteral("BONEU"), Variant(true));
                a1.update();
            }
            boneu = a1.value(QStringLiteral("BONEU")).toBool();
            a1.close();
        },
    });
    return auswertenMenue(anzahl, boneu);
}

void Auswertung::seiteLadenUndZeigen(AuswertungsErgebnis& ergebnis) {
    // The page comes from the environment's factory; without one, nullptr is handed to
    // seite::vorhanden.
    mdiSEITE1* seite = &seite::vorhanden(m_umgebung.seiteErzeugen ? m_umgebung.seiteErzeugen() : nullptr);
    // The page advances the start screen's progress bar while it loads.
    if (m_umgebung.fortschritt)
        seite->seite().setFortschritt(m_umgebung.fortschritt);
    // The main window is locked while the page loads; the inner block's guard unlocks it right
    // after loading, before the page is shown.
    if (m_umgebung.hauptfensterSperren)
        m_umgebung.hauptfensterSperren(true);
    {
        Zuruecksetzen freigeben([this] {
            if (m_umgebung.hauptfensterSperren)
                m_umgebung.hauptfensterSperren(false);
        });
        seite->laden();
        eventPump().processEvents();
    }
    if (m_umgebung.seiteZeigen)
        m_umgebung.seiteZeigen(*seite);
    ergebnis.seite = seite;
    ergebnis.seiteGezeigt = true;
}

AuswertungsErgebnis Auswertung::berechnen() {
    AuswertungsErgebnis ergebnis;
    Zuruecksetzen zeiger([this] { beschaeftigt(false); });
    const QString menuTitel = titel("&Berechnen", "&Calculate");
    ErrorRunner runner(menuTitel, ErrorPrefix::English);
    runner.run({
        [&] {
            beschaeftigt(true);
            fortschrittSichtbar(true);
            eventPump().processEvents();
        },
        [&] { seiteLadenUndZeigen(ergebnis); },
        [&] {
            if (m_umgebung.befehlsfelderZeigen)
                m_umgebung.befehlsfelderZeigen(befehlsfelder());
        },
        [&] { pause(); },
        [&] {
            ergebnis.geaendert = true;
            ergebnis.dateiMenueAus = true;
        },
    });
    // The bar is reset here only when a failure came before the page was shown.
    if (runner.failed() && !ergebnis.seiteGezeigt) {
        fortschrittSichtbar(false);
        fortschritt(0);
    }
    return ergebnis;
}

AuswertungsErgebnis Auswertung::neuberechnen() {
    AuswertungsErgebnis ergebnis;
    // weiter turns false when there is no active record or BERECHNUNG returns false; the remaining
    // steps are then skipped.
    bool weiter = true;
    int32_t id = 0;
    Recordset a1;
    Zuruecksetzen zeiger([this] { beschaeftigt(false); });
    const QString menuTitel = titel("&Neuberechnen", "Calculate &First");
    ErrorRunner runner(menuTitel, ErrorPrefix::English);
    // The wrapper captures weiter by reference, so each step tests it when its turn comes, not
    // when the list is built.
    auto nurWennWeiter = [&](std::function<void()> schritt) {
        return [&weiter, schritt = std::move(schritt)] {
            if (weiter)
                schritt();
        };
    };
    runner.run({
        [&] { fortschrittSichtbar(true); },
        [&] {
            Recordset e1;
            // With several active records, the one first by KEN is recalculated.
            e1.open(QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"), m_kontext.cnnX);
            // Without a current record there is nothing to reset; going on would create an A1 row for
            // key 0.
            weiter = !e1.eof();
            if (weiter)
                id = e1.value(QStringLiteral("ID")).toInt32();
            e1.close();
        },
        nurWennWeiter([&] {
            // A fresh row: BONEU true and no display options.
            a1.open(a1Abfrage(id), m_kontext.cnnX);
            // Every A1 row of the key is deleted before the fresh one is added; a1 stays open for
            // the later step that clears BONEU.
            while (!a1.eof()) {
                a1.deleteCurrent();
                a1.moveNext();
            }
            a1.addNew();
            a1.setValue(QStringLiteral("ID"), Variant(id));
            a1.setValue(QStringLiteral("BONEU"), Variant(true));
            a1.update();
        }),
        nurWennWeiter([&] {
            eventPump().processEvents();
            beschaeftigt(true);
        }),
        nurWennWeiter([&] {
            clsBERECHNEN berechnung(m_kontext, m_umgebung.fortschritt);
            // A false result stops before the page is loaded; the bar is then hidden below.
            weiter = berechnung.BERECHNUNG();
        }),
        nurWennWeiter([&] {
            eventPump().processEvents();
            seiteLadenUndZeigen(ergebnis);
            eventPump().processEvents();
        }),
        nurWennWeiter([&] {
            if (m_umgebung.befehlsfelderZeigen)
                m_umgebung.befehlsfelderZeigen(befehlsfelder());
        }),
        nurWennWeiter([&] {
            // BONEU is cleared only after the page was drawn, so the drawing saw the reset row.
            if (!a1.isOpen())
                return;
            a1.setValue(QStringLiteral("BONEU"), Variant(false));
            a1.update();
            a1.close();
        }),
        nurWennWeiter([&] { pause(); }),
        nurWennWeiter([&] {
            ergebnis.geaendert = true;
            ergebnis.dateiMenueAus = true;
        }),
    });
    // The bar is hidden when the sequence stopped early or failed before the page was shown.
    if (!weiter || (runner.failed() && !ergebnis.seiteGezeigt)) {
        fortschrittSichtbar(false);
        fortschritt(0);
    }
    return ergebnis;
}

} // namespace talur
