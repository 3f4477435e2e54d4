#pragma once
// The input form on a fresh working copy (records/daten_support), German settings unless a test switches
// to English, scripted dialogs; helpers to fill the form as a user leaves it and to read the stored rows.
#include "input/EingabeSpeichern.h"
#include "input/FlxFixture.h"
#include "input/mdiEINGABE.h"
#include "records/daten_support.h"

#include <QMap>
#include <memory>

namespace talur::test {

// Field texts by column (KEN, KOM, the E2 columns) and the preloading stresses as typed.
struct Eingabe {
    QMap<QString, QString> felder;
    QStringList vorbelastungen;
};

// A complete record in German notation: three preloading stresses.
Eingabe beispielEingabe(const QString& KEN = QStringLiteral("TON-1"));

class EingabeTest : public DatenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // English user (SPRACHE 1, decimal point); takes effect for forms made afterwards.
    void englisch();
    mdiEINGABE& neuesFormular(EingabeUmgebung umgebung = {});
    // Writes the texts into the fields and the stresses into the grid as the editor leaves them.
    static void ausfuellen(mdiEINGABE& form, const Eingabe& eingabe);
    // Field texts of the form by column, and the grid's rows as "Nr.|stress".
    static QMap<QString, QString> feldTexte(const mdiEINGABE& form);
    static QStringList rasterZeilen(const mdiEINGABE& form);
    // A grid of measured values (the points, the shear tests) as the editor leaves it: rows of
    // "value|value|kind" in, rows of "Nr.|value|value|kind" out; none empties it.
    static void messZeilenEintragen(clsFLX& editor, GridControl& grid, const QStringList& zeilen);
    static QStringList messZeilen(const GridControl& grid);
    QStringList messageTexts() const;
    // The boxes shown, without the question before overwriting a record (answered Yes).
    QStringList fehler() const;
    // Stores the form as the command panel's OK does (the form's checks before the overwrite question); the
    // key stored under goes to `gespeichert`.
    SpeicherErgebnis speichern(mdiEINGABE& form);

    int32_t gespeichert = 0;
    std::unique_ptr<LocaleScope> locale;
    std::vector<std::unique_ptr<mdiEINGABE>> forms;
};

} // namespace talur::test
