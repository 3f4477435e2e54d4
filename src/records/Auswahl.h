#pragma once
// The record selection behind frmAUSWAHL, free of widgets: the list of identifiers with their comments,
// the preselection of the active records, the rules of the modes "O" (Open), "A" (Select) and "L" (Delete)
// and storing the selection into E1.AKT by record key.
#include "platform/core/Database.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <vector>

namespace talur {

class Auswahl {
public:
    struct Eintrag {
        int32_t id = 0;
        QString ken;
        QString kom; // empty when the record has no comment
        bool selected = false;
    };

    Auswahl(Connection& cnnX, const QString& mode, int sprache);

    const QString& mode() const { return m_mode; }
    // Window caption by mode and language; the cancel button's caption by language.
    QString caption() const;
    QString cancelCaption() const;
    // The dialog's place: a fifth of the owner's inner width from its left, a third of the room left
    // below the dialog from its top.
    static QPoint position(const QRect& ownerInner, int dialogHeight);

    // Reads every record with a key above 0 in identifier order and preselects the active ones
    // (Open keeps only the first of them). Runs under the error convention; false after Cancel.
    bool load();
    bool loading() const { return m_loading; }
    const std::vector<Eintrag>& entries() const { return m_entries; }
    int selectedCount() const;
    // The list's tooltip: the comment of the entry clicked last.
    const QString& toolTip() const { return m_toolTip; }

    // The user selected or deselected entry index; the mode's rule may undo it. Shows the Select mode's
    // messages itself.
    void click(int index, bool selected);

    // Writes the selection into E1.AKT through the record keys; rows whose state did not change are not
    // written. A failing row is reported and the next one follows; false when the user cancelled there.
    bool store();

private:
    // The whole selection in two statements; false, with nothing reported, when one was refused.
    bool storeAtOnce(const QHash<int32_t, bool>& wanted);
    void select(int index, bool selected);
    void testEvaluated(int index);

    Connection& m_cnnX;
    QString m_mode;
    int m_sprache;
    std::vector<Eintrag> m_entries;
    std::vector<bool> m_stored; // AKT as read
    QString m_toolTip;
    bool m_loading = false;
    int m_selected = 0;
};

} // namespace talur
