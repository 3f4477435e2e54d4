#pragma once
// Extras/Parameter anpassen without widgets: the active record's stored laws, its measured points and shear
// tests, the fits of the stiffness law and (with shear tests) of the friction laws, the rows the dialog
// shows, and the fitted values written into an open input form.
#include "curves/fit/Anpassung.h"
#include "curves/fit/ScherAnpassung.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace talur {

class Connection;
class RunContext;
class mdiEINGABE;

// The friction laws fitted to the record's shear tests.
struct ScherAnpassung {
    MohrInput alt; // the stored values
    FrictionFitResult fit;
    std::vector<ShearPoint> punkte;
    CompressionResult kurven; // the record's compression curves, for the void ratios of the preview
    bool mitKurven = false;   // false: they could not be computed
};

struct Anpassung {
    int32_t id = 0;
    QString KEN;
    CompressionInput alt; // the stored values
    FitResult fit;
    std::vector<MeasuredPoint> punkte; // the record's points as fitted, for the preview
    std::optional<ScherAnpassung> scher; // only for a record with shear tests
    QString steifeFehler; // why the stiffness law is not fitted; empty when it is
    QString fehler;       // why nothing at all can be fitted; empty when a fit holds new values
    bool ok() const { return fehler.isEmpty(); }
};

// The first active record by identifier, as the record panel names it.
std::optional<int32_t> aktiverDatensatz(Connection& cnnX);

// Reads record id, its points and shear tests and fits. english: the language of the texts. A part that
// cannot be fitted leaves the other; fehler is set only when neither gives new values.
Anpassung parameterAnpassen(RunContext& context, int32_t id, bool english);

// One line of the dialog: the column, the field as the input form labels it ("c′₁ [-]"), old, new and the
// standard error as text ("-" where held).
struct AnpassungsZeile {
    QString spalte;
    QString feld;
    QString alt;
    QString neu;
    QString standardfehler;
};
QList<AnpassungsZeile> anpassungsZeilen(const Anpassung& anpassung);
// "RMS ... %, n points" for both branches, or why the stiffness law is not fitted.
QString anpassungsGuete(const Anpassung& anpassung, bool english);

// The same for the friction laws (a, b, c, a_r, c_r); empty without shear tests. The quality names the τ
// residual in kN/m², a held b, and the reason of a law that is not fitted.
QList<AnpassungsZeile> scherZeilen(const Anpassung& anpassung);
QString scherGuete(const Anpassung& anpassung, bool english);

// Writes the fitted values of the branches and laws that were fitted into the form's fields A1 … C2 and
// A, B, C, AR, CR (B only where it was fitted, not held).
void inFormularUebernehmen(const Anpassung& anpassung, mdiEINGABE& form);

} // namespace talur
