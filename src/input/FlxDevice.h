#pragma once
// A device configuration for reading measurement files into a grid: the record structure of the file and
// the quantities with their target columns. Read from the presets database through the record data access.
#include <QString>
#include <optional>
#include <vector>

namespace talur {

class RunContext;

// One measured quantity of a record.
struct FlxQuantity {
    QString SPALTE;    // the ELSELEK key of the target column
    int POSITION = -1; // field (or line) of the record, counted from 0; -1 matches none
    QString PRAEFIX;
    QString SUFFIX;
    double FAKTOR = 1.0;
    QString FORMAT; // read with the quantity, not applied
};

enum class FlxLayout {
    RecordPerLine,  // field separator only
    RecordsPerLine, // field and record separator
    ValuePerLine,   // no field separator: ZL lines per record (a cycle)
};

struct FlxDevice {
    QString AKVK;
    int ZL = 0;
    QString DATUM, UHRZEIT, KENZ1NR, KENZ1KZ;
    QString TZS, TZZ; // with "<BLANK>" and "<TAB>" already replaced
    std::vector<FlxQuantity> quantities;

    FlxLayout layout() const;
    // The number of header lines (or records) to skip, when KENZ1NR holds a whole number >= 0.
    std::optional<int> headerCount() const;
};

// "<BLANK>" and "<TAB>" in a separator become a blank and a tab character.
QString flxSeparator(const QString& stored);

enum class FlxDeviceRead {
    Ok,
    Failed,   // a read failed; its message has been shown
    NotFound, // no configuration of that name
};

// Reads the configuration named AKVK from the presets tables TALUR_VE1 and TALUR_VE2.
FlxDeviceRead readFlxDevice(RunContext& context, const QString& AKVK, FlxDevice& device);

} // namespace talur
