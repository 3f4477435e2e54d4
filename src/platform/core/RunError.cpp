/*
 * Maps the runtime's error numbers to fixed German descriptions and builds a RunError that carries
 * a number together with its text. standardDescription is a single switch over the err constants.
 * runError pairs the number with the text looked up for it, so the exception's what() and
 * description() hold the same words. Numbers without a case, among them SqlError, EngineError and
 * any unknown number, give an empty QString.
 */
#include "RunError.h"

namespace talur {

QString standardDescription(int number) {
    switch (number) {
    case err::InvalidCall:
        return QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument");
    case err::Overflow:
        return QStringLiteral("Überlauf");
    case err::OutOfMemory:
        return QStringLiteral("Nicht genügend Speicher");
    case err::SubscriptOutOfRange:
        return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case err::DivisionByZero:
        return QStringLiteral("Division durch Null");
    case err::TypeMismatch:
        return QStringLiteral("Typen unverträglich");
    case err::FileNotFound:
        return QStringLiteral("Datei nicht gefunden");
    case err::PermissionDenied:
        return QStringLiteral("Zugriff verweigert");
    case err::PathFileAccess:
        return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case err::PathNotFound:
        return QStringLiteral("Pfad nicht gefunden");
    case err::ObjectNotSet:
        return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case err::InvalidUseOfNull:
        return QStringLiteral("Unzulässige Verwendung von Null");
    case err::InvalidPropertyValue:
        return QStringLiteral("Unzulässiger Eigenschaftswert");
    case err::NoCurrentRecord:
        // The longer texts are split over adjacent literals, which the compiler joins into one
        // string before QStringLiteral builds it.
        return QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht. "
                              "Für den angeforderten Vorgang ist ein aktueller Datensatz erforderlich.");
    case err::ItemNotFound:
        return QStringLiteral("Das Objekt konnte in der Auflistung, die dem angeforderten Namen oder "
                              "Ordinalwert entspricht, nicht gefunden werden.");
    case err::ObjectClosed:
        return QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig.");
    case err::AlreadyOpen:
        return QStringLiteral("Der Vorgang ist für ein geöffnetes Objekt nicht zulässig.");
    case err::ConnectionClosed:
        return QStringLiteral("Die Verbindung kann nicht für diesen Vorgang verwendet werden. "
                              "Sie ist entweder geschlossen oder in diesem Kontext ungültig.");
    case err::NotAllowed:
        return QStringLiteral("Der Vorgang ist in diesem Kontext nicht zulässig.");
    case err::NotSupported:
        return QStringLiteral("Das Objekt oder der Provider kann den angeforderten Vorgang "
                              "nicht ausführen.");
    case err::DialogCancelled:
        return QStringLiteral("Abbrechen wurde gewählt.");
    // A RunError made by runError for such a number has an empty description and an empty what(),
    // so raising these needs a text of its own.
    default:
        return {};
    }
}

// Returns the error rather than throwing it, so call sites write "throw
// runError(err::TypeMismatch)". For 13 that gives number 13 with "Typen unverträglich".
RunError runError(int number) {
    return RunError(number, standardDescription(number));
}

} // namespace talur
