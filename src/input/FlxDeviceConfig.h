#pragma once
// A device configuration as the presets tables store it (separators with "<BLANK>" and "<TAB>" as
// typed), the checks a configuration must pass before it is stored, and the storing itself. Shared by the
// editor on the main window and by talur-admin, so both refuse and write alike.
#include "input/FlxDevice.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace talur {

// The first fault of a configuration, naming the field; false when there is none.
struct FlxDeviceFault {
    enum class Kind {
        None,
        Missing,
        Range,
        ValuePerLine,
        HeaderCount,
        Layout,
        NoQuantity,
        Number,
        Duplicate,
        Factor,        // zero, or too small or too large to scale a reading sensibly
        UnknownColumn, // SPALTE names no column the import fills
        Character      // a control character in a text
    };
    Kind kind = Kind::None;
    QString field;    // AKVK, ZL, POSITION, ...
    int quantity = 0; // 1, 2, .. for a field of a quantity; 0 for the configuration
    int min = 0, max = 0;
    explicit operator bool() const { return kind != Kind::None; }
    // German (3) or English (1).
    QString text(int sprache) const;
};

struct FlxDeviceConfig {
    int IDK = 0; // 0: not stored yet
    QString AKVK;
    int ZL = 0;
    QString DATUM, UHRZEIT, KENZ1NR, KENZ1KZ, TZS, TZZ;
    std::vector<FlxQuantity> quantities; // numbered 1, 2, .. in this order when stored

    FlxDeviceFault check() const;
    // The column keys of the measured points' and the shear tests' grids, which their imports fill (a
    // description written for this program names one of them): stress, strain and shear stress.
    static const QStringList& spaltenSchluessel();

    enum class SameName {
        Replace, // a configuration of the same name is replaced and keeps its key
        Refuse,  // another configuration of the same name refuses the store (Duplicate)
    };
    // Stores the configuration in one transaction: with IDK set, the configuration of that key is
    // replaced and keeps it; without, one of the same name is replaced (or refused) and a new one takes
    // the next free key. Returns the key. A fault throws RunError 380 with its text and writes nothing.
    int store(const QString& presetsPath, int sprache = 1, SameName sameName = SameName::Replace) const;

    // Removes the configuration and its quantities in one transaction.
    static void remove(const QString& presetsPath, int IDK);
    // Every configuration of the presets database, by name.
    static std::vector<FlxDeviceConfig> loadAll(const QString& presetsPath);
};

} // namespace talur
