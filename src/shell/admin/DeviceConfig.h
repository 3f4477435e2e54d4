#pragma once
// A device configuration for measurement files, described in a small JSON file and written into the
// presets database, so that presets can be set up without the frame program:
//
//   { "AKVK": "Oedometer A", "ZL": 4, "DATUM": "TT.MM.JJJJ", "UHRZEIT": "hh:mm:ss",
//     "KENZ1NR": "1", "KENZ1KZ": "", "TZS": "<TAB>", "TZZ": "",
//     "quantities": [ { "SPALTE": "S", "POSITION": 2, "PRAEFIX": "", "SUFFIX": "kN", "FAKTOR": 1,
//                       "FORMAT": "" } ] }
//
// AKVK, ZL and at least one quantity with SPALTE and POSITION are required; the rest defaults to empty
// text and factor 1. The quantities are numbered 1, 2, .. in the order given.
#include <QString>
#include <QStringList>
#include <vector>

namespace talur {

struct DeviceQuantity {
    QString SPALTE;
    int POSITION = 0;
    QString PRAEFIX, SUFFIX;
    double FAKTOR = 1.0;
    QString FORMAT;
};

struct DeviceConfig {
    QString AKVK;
    int ZL = 0;
    QString DATUM, UHRZEIT, KENZ1NR, KENZ1KZ, TZS, TZZ;
    std::vector<DeviceQuantity> quantities;

    // Parses the description; a fault throws RunError 380 naming the key.
    static DeviceConfig fromJson(const QByteArray& json);
    // Stores the configuration in one transaction: one of the same name is replaced and keeps its key, a
    // new one takes the next free key. Returns the key.
    int store(const QString& presetsPath) const;
};

} // namespace talur
