#pragma once
// The checks of the input form, free of widgets: each gives the box to show, or nothing when the value
// passes. Texts follow the user's language (SPRACHE 1 English, else German) except where noted.
#include "platform/core/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace talur {

struct Meldung {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    friend bool operator==(const Meldung&, const Meldung&) = default;
};

// Shows the box through the dialog service.
void zeigen(const Meldung& meldung);

namespace eingabe {

inline constexpr int kKennungMax = 8;
inline constexpr int kKommentarMax = 50;

// The number check: blank text passes; otherwise the text must be a number in the regional settings,
// within [minimum, maximum] (read as 32-bit floats), and whole when `ganzzahl`. With `datum` the text must
// be a date or a time instead.
std::optional<Meldung> ZAHLPRUEFUNG(const QString& text, float minimum, float maximum, bool ganzzahl,
                                    bool datum, const QString& titel, int sprache);

// The identifier must not be blank.
std::optional<Meldung> kennungPruefung(const QString& KEN, int sprache);

// The number of subdivisions: 10 to 1000, whole.
std::optional<Meldung> unterteilungenPruefung(const QString& N, int sprache);

// SI1 or SI2 between the start of the curves (text of SIA) and their end (text of SIMAX). A bound that
// is no number at the moment of the check is the stresses' own (see wertebereich).
std::optional<Meldung> spannungsPruefung(const QString& text, const QString& SIA, const QString& SIMAX,
                                         const QString& titel, int sprache);

// The preloading stresses of the grid's column 1 (every row, the header rows included, which are no
// numbers) against the range of the curves: one warning per stress at or below SIA or above SIMAX. German
// only; the row number in the text is the grid row less one, the "Nr." the grid shows for the row.
QList<Meldung> vorbelastungsPruefung(const QStringList& spalte1, const QString& SIA, const QString& SIMAX);

// The warning beside the grid: the first stress out of range in the words of vorbelastungsPruefung, and
// the rows of any further ones in one line; empty when every stress is in range.
QString vorbelastungsHinweis(const QStringList& spalte1, const QString& SIA, const QString& SIMAX, int sprache);

// What a field's value may be: what the laws can evaluate and a table can print. Bounds included.
struct Wertebereich {
    float minimum = 0;
    float maximum = 0;
};
// The range of an E2 column that has one of its own (not SIMAX, N, SI1, SI2), and of the preloading
// stresses ("SIV").
std::optional<Wertebereich> wertebereich(const QString& spalte);

// A field's text against its column's range; blank text passes. titel: the field's label.
std::optional<Meldung> bereichsPruefung(const QString& spalte, const QString& text, const QString& titel,
                                        int sprache);

// The preloading stresses at OK: the first data row (counted from 0, the "Nr." of the grid) whose text is no
// number or out of range, with its message; blank rows pass.
struct ZeilenMeldung {
    int zeile = 0;
    Meldung meldung;
    int spalte = 1; // the grid column of the value
};
std::optional<ZeilenMeldung> vorbelastungsBereich(const QStringList& datenzeilen, int sprache);

// The shear tests at OK, each data row as normal stress, shear stress and kind (the grid's columns 1 to 3):
// the first value that is no number or out of range (normal stress above 0 within the stresses' range,
// shear stress from 0, kind 0 or 1), or the missing stress of a row that has the other. A blank row
// passes, and a blank kind counts as peak.
std::optional<ZeilenMeldung> scherBereich(const QList<QStringList>& datenzeilen, int sprache);

// Before anything is stored: the identifier must fit its column (8 characters), the comment its (50).
std::optional<Meldung> laengenPruefung(const QString& KEN, const QString& KOM, const QString& titel,
                                       int sprache);

} // namespace eingabe
} // namespace talur
