#pragma once
// Dates and times as the grid editor's date and time columns accept them: "31.12.2024", "31.12.24",
// "2024-12-31", "12/31/2024", "10:30", "10:30:15", and a date followed by a time. Days that do not exist
// ("31.02.2024") are no date. Two-digit years 00..29 are 20xx, 30..99 19xx.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace talur {

struct FlxDateTime {
    std::optional<QDate> date;
    std::optional<QTime> time;
};

// The date and/or time a text holds; nullopt when it is neither.
std::optional<FlxDateTime> parseFlxDateTime(const QString& text);
bool isDateOrTime(const QString& text);

} // namespace talur
