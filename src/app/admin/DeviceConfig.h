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
#include "input/FlxDeviceConfig.h"

#include <QByteArray>

namespace talur {

using DeviceQuantity = FlxQuantity;

// The checks and the store are the editor's own (FlxDeviceConfig); this adds the JSON description.
struct DeviceConfig : FlxDeviceConfig {
    // Parses the description; a fault throws RunError 380 naming the key.
    static DeviceConfig fromJson(const QByteArray& json);
    // Every quantity names a column the measured points' or the shear tests' import fills (SIG, EPS, TAU);
    // else RunError 380.
    void requireKnownColumns() const;
};

} // namespace talur
