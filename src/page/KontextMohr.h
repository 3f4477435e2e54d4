#pragma once
// What the options dialog of the Mohr failure curves (frmKONTEXT12) reads, checks, stores and redraws,
// without its window: the Coulomb lines switch (GER of A1) and the stress limits of the fit (SI1, SI2 of E2).
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace talur {

class RunContext;
class clsDATEN;

class KontextMohr {
public:
    // neuZeichnen draws one picture of the page on the screen again.
    KontextMohr(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen);
    ~KontextMohr();

    bool GER() const;
    QString SI1() const;
    QString SI2() const;

    // A stress limit the dialog cannot take: its field (1 for σ1, 2 for σ2) and the box to show.
    struct Fehler {
        int feld = 0;
        QString text;
        QString titel;
    };
    // Both limits must be numbers in the regional settings within the range of the record's curves
    // (σ_A to σ_max, where they are stored); the first that is not is named.
    std::optional<Fehler> pruefen(const QString& SI1, const QString& SI2) const;

    // Checks the limits first: a wrong one shows its box, nothing is stored and its field is returned.
    // Otherwise stores the three values, redraws pictures 12, 17, 18 and 19 and returns 0.
    int ok(bool GER, const QString& SI1, const QString& SI2);

private:
    std::optional<float> grenze(const char* spalte) const;

    std::function<void(int)> m_neuZeichnen;
    int m_sprache;
    std::unique_ptr<clsDATEN> m_g0, m_a1, m_e2;
};

} // namespace talur
