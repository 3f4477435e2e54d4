#include "records/ExpImp.h"

#include "platform/core/DbProbe.h"
#include "platform/core/DbSupport.h"
#include "platform/core/DialogService.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/FileOps.h"
#include "records/DbCheck.h"
#include "records/OptionalTable.h"
#include "records/ProjektSpeichern.h"
#include "records/ProjektJournal.h"
#include "records/ProjektSperre.h"
#include "records/Satzbestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>

namespace talur {

namespace {

const QString kLeer = QStringLiteral("<leer>");

ErrorPrefix prefixFor(int sprache) {
    return sprache == 1 ? ErrorPrefix::English : ErrorPrefix::German;
}

// The error convention of this dialog: the box has no icon. OK goes on after the failed step, Cancel
// ends the routine (false).
bool step(const QString& title, int sprache, const std::function<void()>& body) {
    return ErrorRunner(title, prefixFor(sprache), MsgIcon::None).step(body);
}

QString textAt(const Recordset& rs, int column) {
    return rs.isNull(column) ? QString() : rs.value(column).toText();
}

// Copies every row of one table from key k to key n, columns by position. An optional table (the
// measured points, the shear tests) is made in the target only for a record that has rows in it.
void copyRows(const QString& table, Connection& source, int32_t k, Connection& target, int32_t n) {
    if (!optionalTableExists(source, table))
        return;
    Recordset from;
    from.open(QStringLiteral("SELECT * FROM [%1] WHERE [ID]=%2").arg(table).arg(k), source);
    if (from.eof())
        return;
    if (!optionalTableExists(target, table))
        optionalTableCreate(target, table);
    Recordset to;
    to.open(QStringLiteral("SELECT * FROM [%1] WHERE [ID]=%2").arg(table).arg(n), target);
    const int columns = from.fieldCount();
    if (to.fieldCount() != columns)
        throw RunError(
            err::ItemNotFound,
            QStringLiteral("Die Tabelle %1 hat in den Projekten verschieden viele Spalten.").arg(table));
    for (; !from.eof(); from.moveNext()) {
        to.addNew();
        to.setValue(0, Variant(n));
        for (int i = 1; i < columns; ++i)
            to.setValue(i, from.value(i));
        to.update();
    }
    to.close();
    from.close();
}

// The schema may be whole while the pages of the records are not (a file cut short by a copy).
DbProblem damage(const QString& path) {
    Connection connection;
    connection.openReadOnly(path);
    Recordset rs;
    try {
        rs.open(QStringLiteral("PRAGMA quick_check"), connection);
    } catch (const RunError& error) {
        return {DbProblem::Kind::Unreadable, {}, {}, error.description()};
    }
    const QString verdict = rs.eof() ? QString() : textAt(rs, 0);
    if (verdict == QLatin1String("ok"))
        return {};
    return {DbProblem::Kind::Unreadable, {}, {}, verdict};
}

// Identifiers are the same in any letter case, as the input form's OK finds them.
bool hasIdentifier(Connection& target, const QString& ken) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [KEN] FROM [E1]"), target);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.isNull(0) && rs.value(0).toText().compare(ken, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Records are copied under one transaction, so that the whole copy reaches the disk once, and each
// record under a savepoint of its own, so that a record that fails half-way leaves nothing behind. A
// transaction the caller began (to hold the write lock from the start) is the first one.
class Sammler {
public:
    explicit Sammler(Connection& connection) : m_connection(connection), m_open(connection.inTransaction()) {}
    ~Sammler() {
        try {
            commit();
        } catch (...) {
            // Reported by the caller's last commit already; nothing more can be done here.
        }
    }
    Sammler(const Sammler&) = delete;
    Sammler& operator=(const Sammler&) = delete;

    void beginRecord() {
        if (!m_open) {
            m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
            m_open = true;
        }
        m_connection.execute(QStringLiteral("SAVEPOINT [satz]"));
    }
    void endRecord() { m_connection.execute(QStringLiteral("RELEASE [satz]")); }
    void undoRecord() {
        try {
            m_connection.execute(QStringLiteral("ROLLBACK TO [satz]"));
            m_connection.execute(QStringLiteral("RELEASE [satz]"));
        } catch (const RunError&) {
            // The engine has ended the whole transaction itself.
            m_open = false;
        }
    }
    void commit() {
        if (!m_open)
            return;
        m_open = false;
        try {
            m_connection.execute(QStringLiteral("COMMIT"));
        } catch (const RunError&) {
            try {
                m_connection.execute(QStringLiteral("ROLLBACK"));
            } catch (const RunError&) {
                // Already rolled back by the engine.
            }
            throw;
        }
    }

private:
    Connection& m_connection;
    bool m_open = false;
};

} // namespace

ExpImp::ExpImp(RunContext& context) : m_context(context), m_lockWaitMs(ProjektSperre::kWaitMs) {
    m_externalCaption =
        m_context.SPRACHE() == 1 ? QStringLiteral("External Project") : QStringLiteral("Externes Projekt");
}

ExpImp::~ExpImp() {
    m_other.close();
}

QString ExpImp::caption() {
    return QStringLiteral("Export/Import");
}

QString ExpImp::currentCaption() const {
    return (m_context.SPRACHE() == 1 ? QStringLiteral("Selected Projekt: ")
                                     : QStringLiteral("Aktuelles Projekt: ")) +
           m_context.PROJEKT();
}

QString ExpImp::closeCaption() const {
    return m_context.SPRACHE() == 1 ? QStringLiteral("Quit") : QStringLiteral("Schließen");
}

QString ExpImp::startFolder() const {
    return files::parentFolder(files::join(m_context.PROJEKTSPFAD(), m_context.PROJEKT()));
}

QString ExpImp::textExists(const QString& ken) {
    return QStringLiteral("Datensatz ") + ken + QStringLiteral(" ist bereits vorhanden!");
}

QString ExpImp::textBusy(const QString& projekt, bool exporting, int sprache) {
    if (sprache == 1)
        return QStringLiteral("Project ") + projekt +
               QStringLiteral(" is in use by another program (the database is locked).\n") +
               (exporting ? QStringLiteral("Nothing has been exported; please try again later.")
                          : QStringLiteral("Please try again later."));
    return QStringLiteral("Das Projekt ") + projekt +
           QStringLiteral(" wird gerade von einem anderen Programm benutzt (die Datenbank ist gesperrt).\n") +
           (exporting ? QStringLiteral("Es wurde nichts exportiert; bitte später erneut versuchen.")
                      : QStringLiteral("Bitte später erneut versuchen."));
}

void ExpImp::setWaits(int lockWaitMs, int busyWaitMs) {
    m_lockWaitMs = lockWaitMs;
    m_busyWaitMs = busyWaitMs;
}

bool ExpImp::load() {
    const int sprache = m_context.SPRACHE();
    if (!step(QString(), sprache, [&] { openFolder(startFolder()); }))
        return false;
    return step(QString(), sprache, [&] { m_current = entriesOf(m_context.cnnX); });
}

bool ExpImp::externalOpen() const {
    return m_other.isOpen();
}

QString ExpImp::externalPath() const {
    return m_other.isOpen() ? m_other.path() : QString();
}

bool ExpImp::isWorkingCopy(const QString& path) const {
    // The same file under any name: links, other spellings and hard links alike.
    std::error_code ec;
    const bool same = std::filesystem::equivalent(
        std::filesystem::path(QFile::encodeName(path).toStdString()),
        std::filesystem::path(QFile::encodeName(m_context.XMDBPFAD()).toStdString()), ec);
    return same && !ec;
}

void ExpImp::chooseFolder(const QString& folder) {
    step(caption(), m_context.SPRACHE(), [&] { openFolder(folder); });
}

void ExpImp::openFolder(const QString& folder) {
    m_external.clear();
    const QString candidate = files::join(folder, kProgramTitle + QStringLiteral(".db"));
    if (!QFileInfo(candidate).isFile() || isWorkingCopy(candidate))
        return;
    ProjektJournal::rollBack(candidate, m_busyWaitMs);
    if (db::probeRead(candidate, m_busyWaitMs).state == db::ReadProbe::State::Busy) {
        dialogs().message(textBusy(QDir(folder).dirName(), false, m_context.SPRACHE()), MsgButtons::Ok,
                          MsgIcon::Exclamation, caption());
        return;
    }
    // Another program's file or a damaged one must not be read half-way, nor written to.
    DbProblem problem = DbCheck::check(candidate, DbKind::Project);
    if (!problem)
        problem = damage(candidate);
    if (problem) {
        dialogs().message(DbCheck::message(candidate, DbKind::Project, problem, m_context.SPRACHE()),
                          MsgButtons::Ok, MsgIcon::Exclamation, caption());
        return;
    }
    if (m_other.isOpen())
        m_other.close();
    else
        m_opened = true;
    // Only read here: listing another project never touches its file.
    m_other.openReadOnly(candidate);
    m_external = entriesOf(m_other);
    m_otherName = QDir(folder).dirName();
    m_externalCaption =
        (m_context.SPRACHE() == 1 ? QStringLiteral("Project ") : QStringLiteral("Projekt ")) + m_otherName;
}

std::vector<ExpImp::Eintrag> ExpImp::entriesOf(Connection& connection) {
    std::vector<Eintrag> entries;
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]<>'M' ORDER BY [KEN]"), connection);
    entries.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        entries.push_back({rs.value(0).toInt32(),
                           textAt(rs, 1) + QStringLiteral(" (") + textAt(rs, 2) + QStringLiteral(")"),
                           false});
    rs.close();
    if (entries.empty())
        entries.push_back({0, kLeer, true});
    return entries;
}

std::vector<int32_t> ExpImp::keysAt(const std::vector<Eintrag>& entries, const std::vector<int>& rows) const {
    std::vector<bool> chosen(entries.size(), false);
    for (int row : rows)
        if (row >= 0 && size_t(row) < entries.size())
            chosen[size_t(row)] = true;
    // List order, whatever order the rows came in; the placeholder stands for no record.
    std::vector<int32_t> keys;
    for (size_t i = 0; i < entries.size(); ++i)
        if (chosen[i] && !entries[i].leer)
            keys.push_back(entries[i].id);
    return keys;
}

int32_t ExpImp::newKey(Connection& target) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT [ID] FROM [E1] ORDER BY [ID] DESC LIMIT 1"), target);
    const int32_t last = rs.eof() || rs.isNull(0) ? 0 : rs.value(0).toInt32();
    rs.close();
    if (last == std::numeric_limits<int32_t>::max())
        throw runError(err::Overflow);
    // Keys of 0 and below hold shared settings, never a record.
    return last < 1 ? 1 : last + 1;
}

bool ExpImp::copy(Connection& source, const std::vector<int32_t>& keys, Connection& target, int sprache) {
    Sammler batch(target);
    bool ended = false;
    for (size_t i = 0; i < keys.size() && !ended; ++i) {
        const int32_t k = keys[i];
        const bool carryOn = step(caption(), sprache, [&] {
            bool inRecord = false;
            try {
                Recordset rs;
                rs.open(QStringLiteral("SELECT * FROM [E1] WHERE [ID]=%1").arg(k), source);
                if (rs.eof())
                    throw runError(err::NoCurrentRecord);
                const QString ken = textAt(rs, 1);
                rs.close();
                if (hasIdentifier(target, ken)) {
                    batch.commit();
                    ended = dialogs().message(textExists(ken), MsgButtons::OkCancel, MsgIcon::Exclamation,
                                              caption()) != MsgAnswer::Ok;
                    return;
                }
                batch.beginRecord();
                inRecord = true;
                const int32_t n = newKey(target);
                for (const char* table : Satzbestand::kTabellen)
                    copyRows(QLatin1String(table), source, k, target, n);
                batch.endRecord();
            } catch (...) {
                if (inRecord)
                    batch.undoRecord();
                // What was copied before is stored before the box asks; a failing commit is the error shown.
                batch.commit();
                throw;
            }
        });
        if (!carryOn)
            ended = true;
    }
    step(caption(), sprache, [&] { batch.commit(); });
    return !ended;
}

void ExpImp::refillExternal() {
    m_external = entriesOf(m_other);
}

void ExpImp::refillCurrent() {
    m_current = entriesOf(m_context.cnnX);
}

void ExpImp::exportRows(const std::vector<int>& rows) {
    const std::vector<int32_t> keys = keysAt(m_current, rows);
    if (keys.empty() || !m_other.isOpen())
        return;
    const int sprache = m_context.SPRACHE();
    const QString path = m_other.path();
    // One writer of this program at a time, held until the records are in.
    ProjektSperre sperre(path);
    if (!sperre.take(m_lockWaitMs) && sperre.belegt()) {
        dialogs().message(ProjektSperre::textInUse(m_otherName, sperre.holder(sprache), sprache),
                          MsgButtons::Ok, MsgIcon::Exclamation, caption());
        return;
    }
    // The other project is written only for the export itself.
    Connection target;
    bool busy = false;
    bool ready = false;
    step(caption(), sprache, [&] {
        db::rollBackJournal(path, m_busyWaitMs);
        // Another program's lock: a short wait, then one box instead of a failure per record.
        busy = db::probeRead(path, m_busyWaitMs).state == db::ReadProbe::State::Busy;
        if (busy)
            return;
        // The file may have been replaced since it was opened for the list.
        DbCheck::require(path, DbKind::Project, sprache);
        target.open(path);
        target.setBusyWait(m_busyWaitMs);
        busy = !target.beginWrite();
        ready = !busy;
    });
    if (busy) {
        target.close();
        dialogs().message(textBusy(m_otherName, true, sprache), MsgButtons::Ok, MsgIcon::Exclamation,
                          caption());
        return;
    }
    if (ready) {
        copy(m_context.cnnX, keys, target, sprache);
        ProjektSpeichern::notieren(path, m_context.BENUTZER());
    }
    target.close();
    step(caption(), sprache, [&] { refillExternal(); });
}

void ExpImp::importRows(const std::vector<int>& rows) {
    const std::vector<int32_t> keys = keysAt(m_external, rows);
    if (keys.empty() || !m_other.isOpen())
        return;
    const int sprache = m_context.SPRACHE();
    copy(m_other, keys, m_context.cnnX, sprache);
    step(caption(), sprache, [&] { refillCurrent(); });
    m_opened = true;
}

bool ExpImp::close() {
    if (!m_opened)
        return false;
    m_other.close();
    return true;
}

} // namespace talur
