#pragma once
// The shear part of `evaluate`: the record's shear tests, the Coulomb lines of the peak and residual
// points and the friction laws fitted to them.
#include "curves/ShearEvaluation.h"
#include "curves/fit/ScherAnpassung.h"

#include <vector>

namespace talur::batch {

class JsonWriter;

// Writes the key "shear" and its object.
void writeShear(JsonWriter& json, const std::vector<ShearPoint>& points, const ShearEvaluation& coulomb,
                const FrictionFitResult& law);

} // namespace talur::batch
