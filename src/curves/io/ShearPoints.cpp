/*
 * Turns a record's stored shear points into ShearPoints, one for each stored row.
 */
#include "curves/io/ShearPoints.h"

#include "records/Scherversuche.h"

namespace talur {

std::vector<ShearPoint> readShearPoints(Connection& connection, int32_t id) {
    std::vector<ShearPoint> points;
    for (const Scherpunkt& p : scherpunkteLesen(connection, id, Messluecken::AlsNaN))
        points.push_back({p.sig, p.tau, p.art == 0 ? ShearKind::Peak : ShearKind::Residual});
    return points;
}

} // namespace talur
