#pragma once
// Shear tests of a record (table V2): normal stress and shear stress at failure, peak or residual. Projects
// made before the table existed lack it; to every reader that is a record without shear tests, and the
// table is made when points are first stored.
#include "records/Messpunkte.h"

#include <cstdint>
#include <vector>

namespace talur {

class Connection;

struct Scherpunkt {
    float sig;   // effective normal stress in MN/m2
    float tau;   // shear stress at failure in MN/m2
    int16_t art; // 0 peak, 1 residual
};

// The record's shear points in NR order; empty when the table does not exist. A row without a stress
// is left out or kept with NaN, as for the measured compression points.
std::vector<Scherpunkt> scherpunkteLesen(Connection& cnn, int32_t id,
                                         Messluecken luecken = Messluecken::Auslassen);
bool scherpunkteTabelleVorhanden(Connection& cnn);
void scherpunkteTabelleAnlegen(Connection& cnn);

} // namespace talur
