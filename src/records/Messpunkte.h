#pragma once
// Measured compression points of a record (table V1). Projects made before the table existed lack it;
// to every reader that is a record without points, and the table is made when points are first stored.
#include <cstdint>
#include <vector>

namespace talur {

class Connection;

struct Messpunkt {
    float sig;   // effective stress in MN/m2
    float eps;   // conventional strain in %
    int16_t ast; // 0 first loading, 1 unloading/reloading
};

// What becomes of a row without a stress or a strain: left out (it cannot be placed), or kept with NaN
// there, for a caller that names the row to the user.
enum class Messluecken { Auslassen, AlsNaN };

// The record's measured points in NR order; empty when the table does not exist.
std::vector<Messpunkt> messpunkteLesen(Connection& cnn, int32_t id,
                                       Messluecken luecken = Messluecken::Auslassen);
bool messpunkteTabelleVorhanden(Connection& cnn);
// Makes the table and its index as the schema declares them; a table already there stays as it is.
void messpunkteTabelleAnlegen(Connection& cnn);

} // namespace talur
