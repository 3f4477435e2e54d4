#pragma once
// Extras/Parameter anpassen without widgets: the active record's stored law and measured points, the fit,
// the rows the dialog shows, and the fitted values written into an open input form.
#include "curves/fit/Anpassung.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace talur {

class Connection;
class RunContext;
class mdiEINGABE;

struct Anpassung {
    int32_t id = 0;
    QString KEN;
    CompressionInput alt; // the stored values
    FitResult fit;
    std::vector<MeasuredPoint> punkte; // the record's points as fitted, for the preview
    QString fehler;       // why nothing can be fitted; empty when fit holds new values
    bool ok() const { return fehler.isEmpty(); }
};

// The first active record by identifier, as the record panel names it.
std::optional<int32_t> aktiverDatensatz(Connection& cnnX);

// Reads record id and its points and fits. english: the language of fehler.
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
// "RMS ... %, n points" for both branches.
QString anpassungsGuete(const Anpassung& anpassung, bool english);

// Writes the fitted values of the branches that were fitted into the form's fields A1 … C2.
void inFormularUebernehmen(const Anpassung& anpassung, mdiEINGABE& form);

} // namespace talur
