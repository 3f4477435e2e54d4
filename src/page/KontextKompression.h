#pragma once
// What the options dialog of the compression curves (frmKONTEXT11) reads, stores and redraws, without its
// window: the strain measure (EPSE of A1) and the end stress of the curves (SIMAX of E2) of one record.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace talur {

class RunContext;
class clsDATEN;

class KontextKompression {
public:
    // neuZeichnen draws one picture of the page on the screen again.
    KontextKompression(RunContext& kontext, int32_t datensatz, std::function<void(int)> neuZeichnen);
    ~KontextKompression();

    // The entries of the two lists: "konv. Stauchung", "nat. Stauchung", "Porenzahl", and the ten end
    // stresses in MN/m² written with the locale's decimal separator.
    static QStringList dehnungsmasse();
    static QStringList spannungen();

    // The record's strain measure as a list index (0 when none is stored) and its end stress as text.
    int EPSE() const;
    QString SIMAX() const;

    // Stores the measure and the end stress, lets picture 11 derive its scale again and redraws
    // pictures 11 and 12.
    void ok(int EPSE, const QString& SIMAX);

private:
    std::function<void(int)> m_neuZeichnen;
    std::unique_ptr<clsDATEN> m_g0, m_a1, m_e2;
};

} // namespace talur
