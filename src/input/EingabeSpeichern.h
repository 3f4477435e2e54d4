#pragma once
// Storing the input form under a record key, as the command panel's OK does: the identifier's key (the
// existing record's after the overwrite question, else the largest key plus 1), the form's own transfer,
// and the stored record as the only active one. All of it happens in one transaction on the working copy,
// so a store that fails part-way leaves the records as they were.
//
// Identifiers compare without regard to letter case; an overwritten record keeps its identifier as it is
// spelt, and the question says so when the typed one differs in case. An identifier or comment that does
// not fit its column, or a form whose values fail their check, is refused before anything is asked or written.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace talur {

class Connection;

enum class SpeicherErgebnis {
    Gespeichert,    // stored; the record is the only active one
    Abgelehnt,      // the user declined to overwrite: nothing changed
    Ungueltig,      // identifier or comment refused: nothing changed
    Fehlgeschlagen, // the form's transfer failed: everything written was taken back
};

struct SpeicherAuftrag {
    QString KEN;
    QString KOM;
    QString titel; // the title of the question and of the refusals: the command panel's text
    int sprache = 3;
    // The form's store under a key; false after a failed transfer.
    std::function<bool(int32_t ID)> speichern;
    // The form's checks of its values, before the overwrite question; false after the form said why.
    std::function<bool()> pruefen;
};

class EingabeSpeichern {
public:
    explicit EingabeSpeichern(Connection& cnnX) : m_cnn(cnnX) {}

    // Errors of the database layer reach the caller (after the transaction was rolled back).
    SpeicherErgebnis ausfuehren(const SpeicherAuftrag& auftrag);
    int32_t ID() const { return m_id; }

    // The key of the first record whose identifier equals KEN in any letter case.
    std::optional<int32_t> vorhanden(const QString& KEN);
    struct Treffer {
        int32_t ID = 0;
        QString KEN; // as stored
    };
    std::optional<Treffer> finden(const QString& KEN);
    // The largest key plus 1, or 1 for an empty table.
    int32_t neuerSchluessel();

private:
    void deaktivierenAusser(int32_t ID);
    void kennungSetzen(int32_t ID, const QString& KEN);

    Connection& m_cnn;
    int32_t m_id = 0;
};

} // namespace talur
