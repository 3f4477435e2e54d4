/*
 * Lists the records of table E1 for a selection dialog and tracks which are selected against their
 * stored AKT flags. load reads and sorts the rows and replays each stored flag through click, so
 * the user's rules apply to them too; store writes back only rows whose selection changed. In mode
 * "O" at most one record stays selected, and in "A" selecting a further record checks table A1.
 * m_selected is changed only through select.
 */
#include "records/Auswahl.h"

#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "records/Transaktion.h"

#include <algorithm>
#include <optional>

namespace talur {

namespace {

QString textNotEvaluated(const QString& ken, int sprache) {
    return sprache == 1 ? QStringLiteral("File ") + ken + QStringLiteral(" has to be calculated first!")
                        : QStringLiteral("Datensatz ") + ken +
                              QStringLiteral(" muß zuerst einzeln ausgewertet werden!");
}

QString textOf(const Recordset& rs, const QString& column) {
    return rs.isNull(column) ? QString() : rs.value(column).toText();
}

// Identifiers sort as people read them, without regard to letter case; the engine's own order would put
// every capital before every small letter.
bool listOrder(const Auswahl::Eintrag& a, const Auswahl::Eintrag& b) {
    // "abc" comes before "ABD"; "A" and "a" tie without case and then "A" comes first by code
    // unit; equal identifiers fall back to the key.
    if (const int c = QString::compare(a.ken, b.ken, Qt::CaseInsensitive))
        return c < 0;
    if (const int c = QString::compare(a.ken, b.ken, Qt::CaseSensitive))
        return c < 0;
    return a.id < b.id;
}

} // namespace

Auswahl::Auswahl(Connection& cnnX, const QString& mode, int sprache)
    : m_cnnX(cnnX), m_mode(mode), m_sprache(sprache) {}

QString Auswahl::caption() const {
    const bool english = m_sprache == 1;
    if (m_mode == QLatin1String("A"))
        return english ? QStringLiteral("File/Select") : QStringLiteral("Datei/Auswahl");
    if (m_mode == QLatin1String("O"))
        return english ? QStringLiteral("File/Open") : QStringLiteral("Datei/Öffnen");
    if (m_mode == QLatin1String("L"))
        return english ? QStringLiteral("File/Delete") : QStringLiteral("Datei/Löschen");
    return {};
}

QString Auswahl::cancelCaption() const {
    return m_sprache == 1 ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen");
}

QPoint Auswahl::position(const QRect& ownerInner, int dialogHeight) {
    // With an inner rectangle at (0, 0) sized 1000 by 600 and a dialog 300 high, the dialog goes
    // to (200, 100); a dialog taller than the area starts above it.
    return {ownerInner.left() + ownerInner.width() / 5,
            ownerInner.top() + (ownerInner.height() - dialogHeight) / 3};
}

int Auswahl::selectedCount() const {
    return m_selected;
}

bool Auswahl::load() {
    m_loading = true;
    m_entries.clear();
    m_stored.clear();
    m_selected = 0;
    ErrorRunner runner(caption(), ErrorPrefix::English);
    std::vector<Eintrag> rows;
    const bool carryOn = runner.step([&] {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM [E1] WHERE ID>0 ORDER BY [KEN]"), m_cnnX);
        rows.reserve(size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.value(QStringLiteral("ID")).toInt32(), textOf(rs, QStringLiteral("KEN")),
                            textOf(rs, QStringLiteral("KOM")),
                            !rs.isNull(QStringLiteral("AKT")) && rs.value(QStringLiteral("AKT")).toBool()});
        rs.close();
    });
    std::stable_sort(rows.begin(), rows.end(), listOrder);
    m_entries.reserve(rows.size());
    m_stored.reserve(rows.size());
    for (Eintrag& row : rows) {
        // The AKT flag rides in selected only until here; each entry starts unselected and is
        // turned on through click, while m_stored keeps the database value for store.
        const bool active = row.selected;
        row.selected = false;
        m_entries.push_back(std::move(row));
        m_stored.push_back(active);
        if (active)
            click(int(m_entries.size()) - 1, true);
    }
    m_loading = false;
    return carryOn;
}

void Auswahl::select(int index, bool selected) {
    Eintrag& entry = m_entries[size_t(index)];
    // Calling twice with the same value changes nothing, which keeps m_selected equal to the
    // number of selected entries.
    if (entry.selected == selected)
        return;
    entry.selected = selected;
    m_selected += selected ? 1 : -1;
}

void Auswahl::click(int index, bool selected) {
    if (index < 0 || size_t(index) >= m_entries.size())
        return;
    select(index, selected);
    if (m_loading) {
        // While loading, modes other than "O" take every stored flag as it is, without the
        // evaluation test.
        if (m_selected < 2 || m_mode != QLatin1String("O"))
            return;
        // Open starts with one record: the first active one in list order.
        bool first = true;
        // In list order the first selected entry stays and every later one is cleared; loading
        // mode then ends, so later stored flags go through the normal rule below.
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].selected) {
                if (!first)
                    select(int(i), false);
                first = false;
            }
        m_loading = false;
    }
    if (m_mode == QLatin1String("O")) {
        // A second selection is undone at once, so in "O" the earlier choice stays until the user
        // clears it.
        if (m_selected > 1)
            select(index, false);
    } else if (m_mode == QLatin1String("A")) {
        // Deselecting needs no test, and a record alone may always be chosen.
        if (selected && m_selected >= 2)
            testEvaluated(index);
    }
    m_toolTip = m_entries[size_t(index)].kom;
}

// Several records are evaluated together only when each was evaluated on its own before.
void Auswahl::testEvaluated(int index) {
    const Eintrag& entry = m_entries[size_t(index)];
    ErrorRunner runner(caption(), ErrorPrefix::English);
    runner.step([&] {
        Recordset rs;
        rs.open(QStringLiteral("SELECT [BONEU] FROM [A1] WHERE [ID]=%1").arg(entry.id), m_cnnX);
        const bool missing = rs.eof();
        // A missing A1 row and a true BONEU both produce the warning; only a missing row also
        // clears the selection.
        const bool isNew = !missing && !rs.isNull(0) && rs.value(0).toBool();
        rs.close();
        if (missing || isNew)
            dialogs().message(textNotEvaluated(entry.ken, m_sprache), MsgButtons::Ok, MsgIcon::Exclamation,
                              caption());
        if (missing)
            select(index, false);
    });
}

bool Auswahl::storeAtOnce(const QHash<int32_t, bool>& wanted) {
    QStringList on, off;
    // Keys split into a list to switch on and one to switch off, e.g. {4: true, 9: false} sets
    // AKT=1 for 4 and AKT=0 for 9; an empty list issues no statement.
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        (it.value() ? on : off) << QString::number(it.key());
    try {
        for (const auto& [ids, value] : {std::pair{on, 1}, std::pair{off, 0}})
            if (!ids.isEmpty())
                m_cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=%1 WHERE [ID] IN (%2)")
                                   .arg(value)
                                   .arg(ids.join(u',')));
        return true;
    } catch (const RunError&) {
        return false;
    }
}

bool Auswahl::store() {
    QHash<int32_t, bool> wanted;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].selected != m_stored[i])
            wanted.insert(m_entries[i].id, m_entries[i].selected);
    if (wanted.isEmpty())
        return true;
    ErrorRunner runner(caption(), ErrorPrefix::English);
    std::optional<Transaktion> transaction;
    // One transaction only for speed: rows already stored stay stored whatever happens later.
    runner.step([&] { transaction.emplace(m_cnnX); });
    // Two statements store a large selection at once; only when one of them is refused does every row
    // go on its own, so that a failing row is reported and the following rows are still stored.
    if (transaction && storeAtOnce(wanted)) {
        if (runner.step([&] { transaction->commit(); })) {
            for (size_t i = 0; i < m_entries.size(); ++i)
                m_stored[i] = m_entries[i].selected;
            return true;
        }
        return false;
    }
    Recordset rs;
    bool carryOn =
        runner.step([&] { rs.open(QStringLiteral("SELECT [ID],[AKT] FROM [E1] WHERE [ID]>0"), m_cnnX); });
    // The loop ends as soon as a step returns false, and rows whose key is not in wanted are left
    // alone.
    for (; carryOn && rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int32_t id = rs.value(0).toInt32();
        const auto it = wanted.constFind(id);
        if (it == wanted.constEnd())
            continue;
        carryOn = runner.step([&] {
            rs.setValue(1, Variant(it.value()));
            rs.update();
        });
    }
    rs.close();
    if (transaction)
        carryOn = runner.step([&] { transaction->commit(); }) && carryOn;
    if (carryOn)
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_stored[i] = m_entries[i].selected;
    return carryOn;
}

} // namespace talur
