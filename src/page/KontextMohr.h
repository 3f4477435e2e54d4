#pragma once
// What the options dialog of the Mohr failure curves (frmKONTEXT12) reads, stores and redraws, without its
// window: the Coulomb lines switch (GER of A1) and the stress limits of the fit (SI1, SI2 of E2).
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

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

    // Stores the three values as the dialog shows them and redraws pictures 12, 17, 18 and 19.
    void ok(bool GER, const QString& SI1, const QString& SI2);

private:
    std::function<void(int)> m_neuZeichnen;
    std::unique_ptr<clsDATEN> m_g0, m_a1, m_e2;
};

} // namespace talur
