#pragma once
// The editor of the device configurations behind its dialog: the configurations of the presets
// database, the fields as typed, their checks and the writes. Nothing is written but by save() and
// remove(), each in one transaction on a connection of its own; the run's read-only presets connection
// is closed around the write and opened again afterwards, so it sees the new state.
#include "input/FlxDeviceConfig.h"

#include <QString>
#include <vector>

namespace talur {

class RunContext;

// The fields of one configuration as the dialog shows them.
struct FlxVorgabeTexte {
    struct Zeile {
        QString SPALTE, POSITION, PRAEFIX, SUFFIX, FAKTOR, FORMAT;
        bool empty() const;
    };
    int IDK = 0;
    QString AKVK, ZL, DATUM, UHRZEIT, KENZ1NR, KENZ1KZ, TZS, TZZ;
    std::vector<Zeile> zeilen;
};

class FlxVorgaben {
public:
    explicit FlxVorgaben(RunContext& context);

    QString presetsPath() const;
    // Reads every configuration; false with message() when the presets database cannot be read.
    bool load();
    const std::vector<FlxDeviceConfig>& configurations() const { return m_configs; }
    // Position in configurations(); -1 when there is none of that key.
    int indexOf(int IDK) const;

    // Texts of a stored configuration, and of a new one (one empty quantity row).
    FlxVorgabeTexte texts(const FlxDeviceConfig& config) const;
    static FlxVorgabeTexte emptyTexts();
    // The configuration the texts stand for; false with message() naming the first faulty field.
    // Rows left wholly empty are no quantities.
    bool parse(const FlxVorgabeTexte& texts, FlxDeviceConfig& config);

    // Checks and stores (a new one: IDK 0; another configuration of the same name refuses), then reads
    // the configurations again. Returns the key, 0 with message() when nothing was written.
    int save(const FlxVorgabeTexte& texts);
    bool remove(int IDK);

    // The last refusal or failure, in the program's language.
    const QString& message() const { return m_message; }

private:
    bool fail(const QString& message);
    void reopenPresets(bool wasOpen);

    RunContext& m_context;
    std::vector<FlxDeviceConfig> m_configs;
    QString m_message;
};

} // namespace talur
