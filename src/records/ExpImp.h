#pragma once
// Copying whole records between the current project (its working copy) and another project's database,
// free of widgets: the two record lists, opening the other project by folder, export, import and the
// hand-shake when the dialog closes. frmEXPIMP shows it.
#include "records/RunContext.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace talur {

class ExpImp {
public:
    struct Eintrag {
        int32_t id = 0;
        QString text; // KEN + " (" + KOM + ")", or "<leer>"
        bool leer = false;
    };

    explicit ExpImp(RunContext& context);
    ~ExpImp();
    ExpImp(const ExpImp&) = delete;
    ExpImp& operator=(const ExpImp&) = delete;

    // Captions by language.
    static QString caption(); // the window's, also the title of the copy's boxes
    QString externalCaption() const { return m_externalCaption; }
    QString currentCaption() const;
    QString closeCaption() const;

    // Where the folder browser starts: the parent of the current project's folder.
    QString startFolder() const;

    // Fills the current project's list and opens the start folder. Failures are reported (box without
    // title); false after Cancel.
    bool load();

    // The user chose a folder: its project database, when there is one that may be used, becomes the other
    // project. The user's own working copy never does, and a foreign or damaged file is refused with a
    // message; in either case the list stays empty and the caption as it was.
    void chooseFolder(const QString& folder);

    const std::vector<Eintrag>& externalEntries() const { return m_external; }
    const std::vector<Eintrag>& currentEntries() const { return m_current; }
    bool externalOpen() const;
    QString externalPath() const;

    // Copies the entries at these rows of the current list into the other project, then refills its list.
    void exportRows(const std::vector<int>& rows);
    // Copies the entries at these rows of the other project's list into the working copy, then refills
    // the current list.
    void importRows(const std::vector<int>& rows);

    // The dialog unloads: closes the other project. True when the main window's Tag is to read "OK",
    // which is whenever another project was opened.
    bool close();

    // The list of a project database: every E1 row whose KEN is not "M", in identifier order, or the
    // single entry "<leer>".
    static std::vector<Eintrag> entriesOf(Connection& connection);
    // Copies the records with these keys from source into target, each all or nothing and under a new key.
    // A record whose identifier the target has already is not copied (asked, OK skips it, Cancel ends).
    // False when the user ended the copy.
    static bool copy(Connection& source, const std::vector<int32_t>& keys, Connection& target, int sprache);
    // The key a record copied into target gets: one above the largest, 1 in an empty table.
    static int32_t newKey(Connection& target);
    static QString textExists(const QString& ken);
    // Another program holds the other project's database locked: nothing was exported (exporting) or
    // it cannot be listed now.
    static QString textBusy(const QString& projekt, bool exporting, int sprache);

    // How long the export waits for the project lock of this program's writers, and for another program's
    // lock on the database, before it says so. Tests make them short.
    void setWaits(int lockWaitMs, int busyWaitMs);
    static constexpr int kBusyWaitMs = 3000;

private:
    std::vector<int32_t> keysAt(const std::vector<Eintrag>& entries, const std::vector<int>& rows) const;
    void openFolder(const QString& folder);
    bool isWorkingCopy(const QString& path) const;
    void refillExternal();
    void refillCurrent();

    RunContext& m_context;
    Connection m_other;  // read-only; export writes through a connection of its own
    QString m_otherName; // its project's folder name
    bool m_opened = false;
    int m_lockWaitMs;
    int m_busyWaitMs = kBusyWaitMs;
    QString m_externalCaption;
    std::vector<Eintrag> m_external;
    std::vector<Eintrag> m_current;
};

} // namespace talur
