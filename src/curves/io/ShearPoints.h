#pragma once
// A record's shear tests (table V2) as the shear evaluation and the friction-law fit take them.
#include "curves/ShearEvaluation.h"

#include <cstdint>
#include <vector>

namespace talur {

class Connection;

// In NR order, rows without a number kept (as NaN) so that positions name the rows; empty without the table.
std::vector<ShearPoint> readShearPoints(Connection& connection, int32_t id);

} // namespace talur
