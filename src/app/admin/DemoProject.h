#pragma once
// The demo project of a fresh installation: three records of typical soils, one with an oedometer test
// and shear tests.
#include "platform/core/Database.h"

#include <QList>
#include <QPair>
#include <QString>

namespace talur {

struct DemoPoint {
    double SIG = 0.0; // MN/m²
    double EPS = 0.0; // conventional strain, %
    int AST = 0;      // 0 first loading, 1 unloading/reloading
};

struct DemoShear {
    double SIG = 0.0; // normal stress, MN/m²
    double TAU = 0.0; // shear stress at failure, MN/m²
    int ART = 0;      // 0 peak, 1 residual
};

struct DemoRecord {
    QString KEN;
    QString KOM;
    bool AKT = false;
    QList<QPair<QString, double>> parameters; // E2 columns and values
    QList<double> preloads;                   // E3 preloading stresses in row order
    QList<DemoPoint> points{};                // V1 measured points in row order
    QList<DemoShear> shear{};                 // V2 shear tests in row order
};

class DemoProject {
public:
    static QList<DemoRecord> records();
    // Writes one record under key id into an open project database (E1, E2, E3, V1, V2).
    static void insert(Connection& project, int id, const DemoRecord& record);
    // Creates <root>/TE0000.00/TALUR.db with the demo records, replacing an older demo database.
    // Returns the path of the database.
    static QString create(const QString& root);
};

} // namespace talur
