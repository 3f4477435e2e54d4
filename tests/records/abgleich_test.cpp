// Two users on one project: each has a run context and a working copy of their own; the second Save
// merges with what the first saved.
#include "platform/core/FileOps.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/SystemInfo.h"
#include "records/DbSchema.h"
#include "records/Messpunkte.h"
#include "records/OptionalTable.h"
#include "records/ProjektSpeichern.h"
#include "records/ProjektSperre.h"
#include "records/ProjektStand.h"
#include "records/RecordCommands.h"
#include "records/daten_support.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace talur::test {

namespace {

using Schritt = std::function<void(Connection&)>;

// A record with a row in every table; a and siv tell its versions apart.
void satz(Connection& c, int32_t id, const QString& ken, double a, bool akt = false) {
    // Each record gets one row in E1, E2 and A1 and two rows in E3 and G0, which are the counts
    // 1,1,2,1,2 checked later. ken is quoted through sqlLiteral, and akt is written as 0 or 1.
    c.execute(QStringLiteral("INSERT INTO [E1] ([ID],[KEN],[KOM],[AKT]) VALUES (%1,%2,'k',%3)")
                  .arg(id)
                  .arg(sqlLiteral(ken))
                  .arg(akt ? 1 : 0));
    // a is formatted by QString::arg, which writes a point as decimal separator whatever the
    // regional settings.
    c.execute(QStringLiteral("INSERT INTO [E2] ([ID],[A1],[N]) VALUES (%1,%2,100)").arg(id).arg(a));
    c.execute(QStringLiteral("INSERT INTO [E3] ([ID],[I1],[SIV]) VALUES (%1,0,0.5),(%1,1,1.5)").arg(id));
    c.execute(QStringLiteral("INSERT INTO [A1] ([ID],[BONEU],[EPSE]) VALUES (%1,0,1)").arg(id));
    c.execute(QStringLiteral("INSERT INTO [G0] ([ID],[IDOBJEKT]) VALUES (%1,11),(%1,12)").arg(id));
}

// The id is looked up by KEN. When nothing matches, ids is empty, value(0) yields an empty string,
// and the result is 0.
int32_t idOf(Connection& c, const QString& ken) {
    const QStringList ids = rowsOf(c, QStringLiteral("SELECT [ID] FROM [E1] WHERE [KEN]=%1").arg(sqlLiteral(ken)));
    return ids.value(0).toInt();
}

// The id is looked up when the step runs, on whichever connection it receives, so the same step
// can be applied to either user's copy.
Schritt aendern(const QString& ken, double a) {
    return [=](Connection& c) {
        c.execute(QStringLiteral("UPDATE [E2] SET [A1]=%1 WHERE [ID]=%2").arg(a).arg(idOf(c, ken)));
    };
}

// The deletion goes through RecordCommands::deleteRecord rather than raw SQL, so whatever that
// command removes with the record is removed here too.
Schritt loeschen(const QString& ken) {
    return [=](Connection& c) { RecordCommands::deleteRecord(c, idOf(c, ken)); };
}

// The new id is one above the copy's current maximum. Two users adding to the same three-record
// copy therefore both pick id 4, and the merge must keep the two records apart.
Schritt neu(const QString& ken, double a) {
    return [=](Connection& c) {
        const int32_t id = rowsOf(c, QStringLiteral("SELECT max([ID]) FROM [E1]")).value(0).toInt() + 1;
        satz(c, id, ken, a);
    };
}

// Only KEN changes; the id stays, so the merge can match the renamed record to its old version.
Schritt umbenennen(const QString& von, const QString& nach) {
    return [=](Connection& c) {
        c.execute(QStringLiteral("UPDATE [E1] SET [KEN]=%1 WHERE [KEN]=%2").arg(sqlLiteral(nach), sqlLiteral(von)));
    };
}

// messpunkteTabelleAnlegen runs before the insert so that the table exists in the copy the step is
// applied to.
Schritt punkte(const QString& ken) {
    return [=](Connection& c) {
        messpunkteTabelleAnlegen(c);
        c.execute(QStringLiteral("INSERT INTO [V1] ([ID],[NR],[SIG],[EPS],[AST]) VALUES (%1,0,0.1,1.0,0)")
                      .arg(idOf(c, ken)));
    };
}

// A shear point with the shear stress tau, the table made where the copy lacks it.
Schritt scherpunkt(const QString& ken, double tau) {
    // Apart from TAU, the inserted values are fixed, so tau alone makes two versions of the point
    // differ.
    return [=](Connection& c) {
        optionalTableCreate(c, QStringLiteral("V2"));
        c.execute(QStringLiteral("INSERT INTO [V2] ([ID],[NR],[SIG],[TAU],[ART]) VALUES (%1,0,0.2,%2,1)")
                      .arg(idOf(c, ken))
                      .arg(tau));
    };
}

class Abgleich2 : public ::testing::Test {
protected:
    // Table-driven tests call anfangen again for each case to rebuild the project and both copies.
    void SetUp() override { anfangen(); }
    // A project with three records, and each user's working copy of it.
    void anfangen() {
        // Both copy connections are closed before the folders are removed, so the files are not
        // held open while removeRecursively runs.
        a.cnnX.close();
        b.cnnX.close();
        QDir(folder.file(QStringLiteral("projects"))).removeRecursively();
        QDir(folder.file(QStringLiteral("share"))).removeRecursively();
        QDir(folder.file(QStringLiteral("BENUTZER"))).removeRecursively();
        // The expected results write decimals with a comma, matching this separator and the one
        // given to setLanguage.
        regionalSettings().decimalSeparator = QLatin1Char(',');
        QDir().mkpath(folder.file(QStringLiteral("PROG")));
        QDir().mkpath(folder.file(QStringLiteral("projects/P1")));
        createDatabase(projectDb(), QStringLiteral("project"));
        {
            // The project connection lives in its own block, so it is closed before any working
            // copy is taken from the file.
            Connection p;
            p.open(projectDb());
            satz(p, 1, QStringLiteral("TON-W1"), 1.0, true);
            satz(p, 2, QStringLiteral("SAND-D1"), 2.0);
            satz(p, 3, QStringLiteral("KIES-G1"), 3.0);
        }
        // TALUR_USER is set before each context is configured and its copy taken, so that anna and
        // bert each get a copy of their own. cnnX is then opened on the copy's path.
        for (auto [c, user] : {std::pair<RunContext*, const char*>{&a, "anna"}, {&b, "bert"}}) {
            als(user);
            c->setProgramFolder(folder.file(QStringLiteral("PROG")));
            c->setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"), QStringLiteral("E. B."));
            c->setLanguage(3, QStringLiteral(","));
            // Taking the copy also leaves the base file at ProjektStand::basisPfad of the copy's
            // path, which MissingBaseAsksBeforeOverwritingTheOtherUsersChanges deletes.
            ProjektSpeichern::arbeitskopieNehmen(*c);
            c->cnnX.open(c->XMDBPFAD());
        }
    }
    // The user variable is unset so that it does not leak into later tests.
    void TearDown() override {
        a.cnnX.close();
        b.cnnX.close();
        qunsetenv("TALUR_USER");
    }
    static void als(const char* user) { qputenv("TALUR_USER", user); }
    QString projectDb() const { return folder.file(QStringLiteral("projects/P1/TALUR.db")); }

    // The user is set before the save, since the save runs under whatever TALUR_USER holds at that
    // moment.
    ProjektSpeichern::Ergebnis speichern(RunContext& c, const char* user) {
        als(user);
        return ProjektSpeichern(c, QStringLiteral("Speichern")).ausfuehren();
    }
    // KEN and A1 of every record, in identifier order.
    QStringList inhalt(Connection& c) {
        // Each row comes back as "KEN|A1", the form used in every expected list.
        return rowsOf(c, QStringLiteral("SELECT [E1].[KEN],[E2].[A1] FROM [E1] JOIN [E2] ON [E1].[ID]=[E2].[ID] "
                                        "ORDER BY [E1].[KEN]"));
    }
    // The project is opened read-only, so checking it writes nothing into the file.
    QStringList projekt() {
        Connection p;
        p.openReadOnly(projectDb());
        return inhalt(p);
    }
    // Returns the texts of the dialogs shown since the last clearTranscript.
    QStringList boxes() const {
        QStringList texts;
        for (const DialogRecord& box : dialogs.transcript())
            texts << box.text;
        return texts;
    }

    TempFolder folder;
    // Dialogs take their answers from a queue and are recorded in a transcript. The conflict tests
    // queue Yes, No or Cancel to keep mine, keep theirs or abandon the save.
    ScopedScriptedDialogs dialogs;
    RunContext a;
    RunContext b;
};

} // namespace

// Bert saves first, Anna second; what each did is kept without a question when they did not touch the same
// record.
TEST_F(Abgleich2, ChangesOnDifferentRecordsAreAllKept) {
    // Each case applies bert's steps and saves, then applies anna's steps and saves again. The
    // second save has to merge with bert's save.
    struct Case {
        const char* name;
        std::vector<Schritt> anna;
        std::vector<Schritt> bert;
        // Holds the project's "KEN|A1" rows after anna's save, ordered by KEN.
        QStringList ergebnis;
        QString bericht; // empty: no report
    } cases[] = {
        {"both delete one record", {loeschen("TON-W1")}, {loeschen("SAND-D1")},
         {"KIES-G1|3"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT inzwischen gespeichert "
                        "hat:\ngelöscht: SAND-D1"},
        {"changed only here and only there", {aendern("TON-W1", 1.5)}, {aendern("KIES-G1", 3.5)},
         {"KIES-G1|3,5", "SAND-D1|2", "TON-W1|1,5"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT "
                                                   "inzwischen gespeichert hat:\ngeändert: KIES-G1"},
        {"each adds a record under the same key", {neu("NEU-A", 7)}, {neu("NEU-B", 8)},
         {"KIES-G1|3", "NEU-A|7", "NEU-B|8", "SAND-D1|2", "TON-W1|1"},
         "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT inzwischen gespeichert hat:\nneu: NEU-B"},
        {"deleted there, untouched here", {aendern("KIES-G1", 3.5)}, {loeschen("TON-W1")},
         {"KIES-G1|3,5", "SAND-D1|2"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT inzwischen "
                                       "gespeichert hat:\ngelöscht: TON-W1"},
        {"renamed here", {umbenennen("TON-W1", "TON-W2")}, {aendern("KIES-G1", 3.5)},
         {"KIES-G1|3,5", "SAND-D1|2", "TON-W2|1"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT "
                                                 "inzwischen gespeichert hat:\ngeändert: KIES-G1"},
        {"the same change on both sides", {aendern("TON-W1", 1.5), loeschen("SAND-D1")},
         {aendern("TON-W1", 1.5), loeschen("SAND-D1")}, {"KIES-G1|3", "TON-W1|1,5"}, {}},
        {"measured points added there", {aendern("TON-W1", 1.5)}, {punkte("SAND-D1")},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT "
                                                 "inzwischen gespeichert hat:\ngeändert: SAND-D1"},
        {"shear points added there", {aendern("TON-W1", 1.5)}, {scherpunkt("KIES-G1", 0.1)},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT "
                                                 "inzwischen gespeichert hat:\ngeändert: KIES-G1"},
        {"shear points added here", {scherpunkt("KIES-G1", 0.1)}, {aendern("TON-W1", 1.5)},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}, "Projekt P1 wurde zusammen mit den Änderungen gespeichert, die BERT "
                                                 "inzwischen gespeichert hat:\ngeändert: TON-W1"},
    };
    // anfangen rebuilds the project and both copies, so no case sees another's changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anfangen();
        // bert's save finds the project unchanged since his copy was taken, so it needs no merge.
        for (const Schritt& s : c.bert)
            s(b.cnnX);
        ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
        for (const Schritt& s : c.anna)
            s(a.cnnX);
        // The transcript is cleared so that only the dialogs of anna's save are compared.
        dialogs.clearTranscript();
        ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);

        EXPECT_EQ(projekt(), c.ergebnis);
        EXPECT_EQ(boxes(), c.bericht.isEmpty() ? QStringList() : QStringList{c.bericht});
        // The working copy is the saved project now, and the next Save needs no merge.
        EXPECT_EQ(inhalt(a.cnnX), c.ergebnis);
        // A KEN-based comparison could not catch two records under one id, so ids that occur more
        // than once in E1 are counted. In the same-key case, both new records carried id 4 before
        // the merge.
        EXPECT_EQ(rowsOf(a.cnnX, QStringLiteral("SELECT count(*) FROM [E1] GROUP BY [ID] HAVING count(*)>1")),
                  QStringList());
        dialogs.clearTranscript();
        // After the merge, anna's copy matches the project, so a second save shows no report.
        ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
        EXPECT_EQ(boxes(), QStringList());
    }
}

// Every row of a record travels with it, under one key per record.
TEST_F(Abgleich2, RecordsTakenFromEitherSideKeepAllTheirRowsUnderOneKey) {
    // Both users add a record that takes id 4 in their own copy, and NEU-A also gets a measured
    // point.
    neu("NEU-A", 7)(a.cnnX);
    punkte("NEU-A")(a.cnnX);
    neu("NEU-B", 8)(b.cnnX);
    ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
    ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    Connection p;
    p.openReadOnly(projectDb());
    const int32_t neuA = idOf(p, QStringLiteral("NEU-A"));
    const int32_t neuB = idOf(p, QStringLiteral("NEU-B"));
    // bert saved first, so NEU-B keeps id 4 in the project and anna's NEU-A moves to 5.
    EXPECT_EQ(neuB, 4); // the project's records keep their keys
    EXPECT_EQ(neuA, 5);
    // Every row of each record, as satz writes them, arrives under that record's single id.
    for (const int32_t id : {neuA, neuB}) {
        QStringList counts;
        for (const char* t : {"E1", "E2", "E3", "A1", "G0"})
            counts << rowsOf(p, QStringLiteral("SELECT count(*) FROM [%1] WHERE [ID]=%2").arg(QLatin1String(t)).arg(id));
        EXPECT_EQ(counts.join(u','), QStringLiteral("1,1,2,1,2")) << id;
    }
    // The measured point followed NEU-A to id 5, and its SIG of 0.1 reads back as "0,1".
    EXPECT_EQ(rowsOf(p, QStringLiteral("SELECT [ID],[SIG] FROM [V1]")), QStringList{QStringLiteral("5|0,1")});
}

// The shear points alone tell the versions apart: taken from the side that changed them, with the table made
// in a project that lacked it, and asked when both sides changed them.
TEST_F(Abgleich2, ShearPointsAreMergedWithTheirRecord) {
    const auto scherRows = [](Connection& c) {
        return rowsOf(c, QStringLiteral("SELECT [E1].[KEN],[V2].[TAU] FROM [V2] JOIN [E1] ON [E1].[ID]=[V2].[ID]"));
    };
    struct Case {
        const char* name;
        double anna; // 0: untouched
        double bert;
        bool ohneTabelle; // the project and both copies lack V2
        std::optional<MsgAnswer> answer; // the conflict's answer; none: no question
        QStringList ergebnis;
    } cases[] = {
        {"only mine", 0.3, 0, true, std::nullopt, {"SAND-D1|0,3"}},
        {"only theirs", 0, 0.4, true, std::nullopt, {"SAND-D1|0,4"}},
        {"both, keep mine", 0.3, 0.4, false, MsgAnswer::Yes, {"SAND-D1|0,3"}},
        {"both, keep theirs", 0.3, 0.4, false, MsgAnswer::No, {"SAND-D1|0,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anfangen();
        // Dropping V2 from both copies makes the side that adds a shear point create the table
        // first.
        if (c.ohneTabelle) {
            for (Connection* copy : {&a.cnnX, &b.cnnX})
                copy->execute(QStringLiteral("DROP TABLE [V2]"));
        }
        if (c.bert > 0)
            scherpunkt("SAND-D1", c.bert)(b.cnnX);
        // bert also changes KIES-G1 in every case, so anna's save always has a change of his to
        // merge. The last check confirms that change survives.
        aendern("KIES-G1", 3.5)(b.cnnX);
        ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
        if (c.anna > 0)
            scherpunkt("SAND-D1", c.anna)(a.cnnX);
        dialogs.clearTranscript();
        // An answer is queued only for the cases where both sides changed the shear points.
        if (c.answer)
            dialogs.queueAnswer(*c.answer);
        ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
        // A conflict question is recognised by its opening text naming SAND-D1, and it must appear
        // exactly when an answer was queued.
        const bool gefragt = !dialogs.transcript().isEmpty() &&
                             dialogs.transcript().front().text.startsWith(QStringLiteral("Datensatz SAND-D1 wurde"));
        EXPECT_EQ(gefragt, c.answer.has_value());
        Connection p;
        p.openReadOnly(projectDb());
        EXPECT_EQ(scherRows(p), c.ergebnis);
        EXPECT_EQ(rowsOf(p, QStringLiteral("SELECT [A1] FROM [E2] WHERE [ID]=3")), QStringList{"3,5"});
    }
}

// Changed on both sides, or deleted on one and changed on the other: one question each, answered both ways
// or cancelled.
TEST_F(Abgleich2, ConflictsAreAskedAndCancelWritesNothing) {
    // An empty frage means the question's text is not checked, only its buttons, icon and labels.
    struct Case {
        const char* name;
        Schritt anna;
        Schritt bert;
        MsgAnswer answer;
        QString frage;
        QStringList ergebnis;
    } cases[] = {
        {"changed on both sides, keep mine", aendern("TON-W1", 1.5), aendern("TON-W1", 1.7), MsgAnswer::Yes,
         "Datensatz TON-W1 wurde seit dem Öffnen des Projekts von Ihnen geändert und von BERT geändert.\n"
         "Welche Fassung soll gespeichert werden? (Abbrechen speichert nichts.)",
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}},
        {"changed on both sides, keep theirs", aendern("TON-W1", 1.5), aendern("TON-W1", 1.7), MsgAnswer::No, {},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,7"}},
        {"deleted here, changed there, keep mine", loeschen("TON-W1"), aendern("TON-W1", 1.7), MsgAnswer::Yes,
         "Datensatz TON-W1 wurde seit dem Öffnen des Projekts von Ihnen gelöscht und von BERT geändert.\n"
         "Welche Fassung soll gespeichert werden? (Abbrechen speichert nichts.)",
         {"KIES-G1|3", "SAND-D1|2"}},
        {"deleted here, changed there, keep theirs", loeschen("TON-W1"), aendern("TON-W1", 1.7), MsgAnswer::No, {},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,7"}},
        {"changed here, deleted there, keep mine", aendern("TON-W1", 1.5), loeschen("TON-W1"), MsgAnswer::Yes, {},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}},
        {"added on both sides differently, keep theirs", neu("NEU", 7), neu("NEU", 8), MsgAnswer::No,
         "Datensatz NEU wurde seit dem Öffnen des Projekts von Ihnen neu angelegt und von BERT neu angelegt.\n"
         "Welche Fassung soll gespeichert werden? (Abbrechen speichert nichts.)",
         {"KIES-G1|3", "NEU|8", "SAND-D1|2", "TON-W1|1"}},
        {"cancelled", aendern("TON-W1", 1.5), aendern("TON-W1", 1.7), MsgAnswer::Cancel, {},
         {"KIES-G1|3", "SAND-D1|2", "TON-W1|1,7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anfangen();
        c.bert(b.cnnX);
        ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
        c.anna(a.cnnX);
        // anna's copy and the first 1 << 20 = 1048576 bytes of the project file are recorded
        // before the save, so the cancel case can prove that neither changed.
        const QStringList annasCopy = inhalt(a.cnnX);
        const QByteArray projectBefore = files::fileHead(projectDb(), 1 << 20);
        dialogs.clearTranscript();
        dialogs.queueAnswer(c.answer);
        const auto result = speichern(a, "anna");

        // Every case is a conflict, so the first dialog is the question.
        ASSERT_FALSE(dialogs.transcript().isEmpty());
        const DialogRecord& frage = dialogs.transcript().front();
        if (!c.frage.isEmpty()) {
            EXPECT_EQ(frage.text, c.frage);
        }
        EXPECT_EQ(frage.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(frage.icon, MsgIcon::Question);
        // The buttons are YesNoCancel, labelled Meine behalten, Deren behalten and Abbrechen. Yes
        // keeps anna's version and No keeps bert's.
        EXPECT_EQ(frage.items, (QStringList{QStringLiteral("Meine behalten"), QStringLiteral("Deren behalten"),
                                            QStringLiteral("Abbrechen")}));
        // With No or Cancel, the project holds bert's version. With Yes it holds anna's, even when
        // that version is a deletion.
        EXPECT_EQ(projekt(), c.ergebnis);
        // Cancel ends the save with Abgebrochen after the one question. Neither the project bytes
        // nor anna's copy change.
        if (c.answer == MsgAnswer::Cancel) {
            EXPECT_EQ(result, ProjektSpeichern::Ergebnis::Abgebrochen);
            EXPECT_EQ(dialogs.transcript().size(), 1);
            EXPECT_EQ(files::fileHead(projectDb(), 1 << 20), projectBefore);
            EXPECT_EQ(inhalt(a.cnnX), annasCopy);
        } else {
            EXPECT_EQ(result, ProjektSpeichern::Ergebnis::Gespeichert);
            // After a completed save, anna's copy has been replaced by the merged project.
            EXPECT_EQ(inhalt(a.cnnX), c.ergebnis);
        }
    }
}

TEST_F(Abgleich2, ConflictQuestionInEnglish) {
    // Only anna's context switches to language 1. The question she sees and its button labels come
    // out in English.
    a.setLanguage(1, QStringLiteral("."));
    aendern("TON-W1", 1.7)(b.cnnX);
    ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
    loeschen("TON-W1")(a.cnnX);
    dialogs.queueAnswer(MsgAnswer::Yes);
    ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    ASSERT_EQ(dialogs.transcript().size(), 1); // the conflict took mine: nothing came from Bert
    EXPECT_EQ(dialogs.transcript()[0].text,
              QStringLiteral("Record TON-W1 was deleted by you and changed by BERT since you opened the project.\n"
                             "Which version shall be saved? (Cancel saves nothing.)"));
    EXPECT_EQ(dialogs.transcript()[0].items,
              (QStringList{QStringLiteral("Keep mine"), QStringLiteral("Keep theirs"), QStringLiteral("Cancel")}));
}

// The active flags are the saving user's choice, whatever the other side selected.
TEST_F(Abgleich2, ActiveFlagsFollowTheSavingUsersWorkingCopy) {
    // bert marks every record active, plus his new NEU-B.
    b.cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=1"));
    neu("NEU-B", 8)(b.cnnX);
    b.cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=1 WHERE [KEN]='NEU-B'"));
    ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
    // anna marks only SAND-D1 active. Her KIES-G1 change makes the save a real merge.
    a.cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=0"));
    a.cnnX.execute(QStringLiteral("UPDATE [E1] SET [AKT]=1 WHERE [KEN]='SAND-D1'"));
    aendern("KIES-G1", 3.5)(a.cnnX);
    ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    // Only anna's choice survives, even for NEU-B, which she never had in her copy.
    EXPECT_EQ(rowsOf(projectDb(), QStringLiteral("SELECT [KEN] FROM [E1] WHERE [AKT]=true")),
              QStringList{QStringLiteral("SAND-D1")});
}

// Without the base the merge cannot tell who changed what: the user decides whether to overwrite.
TEST_F(Abgleich2, MissingBaseAsksBeforeOverwritingTheOtherUsersChanges) {
    // No is tried before Yes, and anfangen resets everything between the two.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(int(answer));
        anfangen();
        loeschen("TON-W1")(b.cnnX);
        ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
        als("anna");
        // Without the base file, the save cannot tell which differences are bert's, so it asks one
        // YesNo question instead of merging.
        files::deleteFile(ProjektStand::basisPfad(a.XMDBPFAD()));
        aendern("KIES-G1", 3.5)(a.cnnX);
        dialogs.clearTranscript();
        dialogs.queueAnswer(answer);
        const auto result = speichern(a, "anna");
        ASSERT_EQ(dialogs.transcript().size(), 1);
        // The last argument is the language number also passed to setLanguage: 3 gives the German
        // text here, and 1 gives the English text checked at the end.
        EXPECT_EQ(dialogs.transcript()[0].text,
                  ProjektSpeichern::textUeberschreiben(QStringLiteral("P1"), true, 3));
        EXPECT_TRUE(dialogs.transcript()[0].text.endsWith(
            QStringLiteral("Sollen die Änderungen des anderen Benutzers überschrieben werden?")));
        EXPECT_EQ(dialogs.transcript()[0].buttons, MsgButtons::YesNo);
        // Yes writes anna's copy over the project, which brings back the TON-W1 that bert deleted.
        // No leaves bert's project as it was.
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(result, ProjektSpeichern::Ergebnis::Gespeichert);
            EXPECT_EQ(projekt(), (QStringList{"KIES-G1|3,5", "SAND-D1|2", "TON-W1|1"}));
        } else {
            EXPECT_EQ(result, ProjektSpeichern::Ergebnis::Abgebrochen);
            EXPECT_EQ(projekt(), (QStringList{"KIES-G1|3", "SAND-D1|2"}));
        }
    }
    EXPECT_TRUE(ProjektSpeichern::textUeberschreiben(QStringLiteral("P1"), true, 1)
                    .endsWith(QStringLiteral("Do you want to overwrite the other user's changes?")));
}

// A Save while another writer holds the project waits, then says who holds it, and writes nothing.
TEST_F(Abgleich2, SaveWhileAnotherWriterHoldsTheProjectSaysWhoAndWritesNothing) {
    // The lock is held by this same process, which the save must still treat as another writer.
    ProjektSperre andere(projectDb());
    ASSERT_TRUE(andere.take(0));
    aendern("TON-W1", 1.5)(a.cnnX);
    // The save reports Belegt and leaves the project as it was.
    const auto result = speichern(a, "anna");
    EXPECT_EQ(result, ProjektSpeichern::Ergebnis::Belegt);
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_TRUE(dialogs.transcript()[0].text.startsWith(QStringLiteral("Projekt P1 wird gerade von ")))
        << dialogs.transcript()[0].text.toStdString();
    // The message names the holder's process id, which here is this test's own.
    EXPECT_TRUE(dialogs.transcript()[0].text.contains(QStringLiteral("(Prozess %1)").arg(QCoreApplication::applicationPid())));
    EXPECT_EQ(projekt(), (QStringList{"KIES-G1|3", "SAND-D1|2", "TON-W1|1"}));
    // Once the lock is released, the same save goes through.
    andere.release();
    dialogs.clearTranscript();
    EXPECT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    EXPECT_EQ(projekt(), (QStringList{"KIES-G1|3", "SAND-D1|2", "TON-W1|1,5"}));
}

// Save through a symbolic link replaces the file the link leads to, and the link stays.
TEST_F(Abgleich2, SaveThroughALinkedProjectWritesTheLinkedFile) {
    const QString shared = folder.file(QStringLiteral("share/TALUR.db"));
    QDir().mkpath(folder.file(QStringLiteral("share")));
    // The project file is moved into share/ and replaced by a symbolic link to its new place.
    ASSERT_TRUE(QFile::rename(projectDb(), shared));
    ASSERT_TRUE(QFile::link(shared, projectDb()));
    // Both copies are taken again, now through the link.
    for (auto [c, user] : {std::pair<RunContext*, const char*>{&a, "anna"}, {&b, "bert"}}) {
        als(user);
        c->cnnX.close();
        ProjektSpeichern::arbeitskopieNehmen(*c);
        c->cnnX.open(c->XMDBPFAD());
    }
    aendern("TON-W1", 1.5)(b.cnnX);
    ASSERT_EQ(speichern(b, "bert"), ProjektSpeichern::Ergebnis::Gespeichert);
    aendern("KIES-G1", 3.5)(a.cnnX);
    dialogs.clearTranscript();
    ASSERT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    EXPECT_EQ(boxes().size(), 1); // the report of Bert's change, no question
    // The project path is still a link after the save.
    EXPECT_TRUE(QFileInfo(projectDb()).isSymLink());
    // Reading the shared file directly shows both changes ordered by id: bert's 1,5 for id 1 and
    // anna's 3,5 for id 3.
    EXPECT_EQ(rowsOf(shared, QStringLiteral("SELECT [A1] FROM [E2] ORDER BY [ID]")),
              (QStringList{"1,5", "2", "3,5"}));
}

#ifdef Q_OS_UNIX
// Two programs save into the project at the same moment: one waits for the other, and the second merges,
// so both changes are in the project.
TEST_F(Abgleich2, TwoProcessesSavingAtOnceBothChangesArrive) {
    // The pipe lets the parent wait until the child has changed its copy. The two saves then run
    // at nearly the same moment.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The path of bert's copy is computed while TALUR_USER is bert, before the fork, so the child
    // opens the same file.
    const QString bertsCopy = [&] {
        als("bert");
        return b.XMDBPFAD();
    }();
    b.cnnX.close(); // the other program has it open, not this one
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child builds its own RunContext and opens bert's existing copy without taking a new one.
    if (child == 0) {
        // The other program: its own connection, its own lock.
        als("bert");
        RunContext bert;
        bert.setProgramFolder(folder.file(QStringLiteral("PROG")));
        bert.setProject(folder.file(QStringLiteral("projects")), QStringLiteral("P1"), QStringLiteral("E. B."));
        bert.cnnX.open(bertsCopy);
        aendern("KIES-G1", 3.5)(bert.cnnX);
        char go = 0;
        // The child ends with _exit so that it skips the destructors and exit handlers it
        // inherited from the test process. The exit codes tell the parent what happened: 3 if the
        // signal failed, and 0 or 1 for whether the save succeeded.
        if (::write(ready[1], &go, 1) != 1)
            ::_exit(3);
        const auto result = ProjektSpeichern(bert, QStringLiteral("Speichern")).ausfuehren();
        bert.cnnX.close();
        ::_exit(result == ProjektSpeichern::Ergebnis::Gespeichert ? 0 : 1);
    }
    char go = 0;
    // The parent blocks until the child's change is in place, then starts anna's save.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    aendern("TON-W1", 1.5)(a.cnnX);
    EXPECT_EQ(speichern(a, "anna"), ProjektSpeichern::Ergebnis::Gespeichert);
    int status = 0;
    // Waiting for the child ensures its save has finished before the project is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Whichever save came second merged, so both changes are in the project.
    EXPECT_EQ(projekt(), (QStringList{"KIES-G1|3,5", "SAND-D1|2", "TON-W1|1,5"}));
    // No box but, possibly, the report of the other program's change.
    for (const DialogRecord& box : dialogs.transcript())
        EXPECT_EQ(box.icon, MsgIcon::Information) << box.text.toStdString();
}
#endif

} // namespace talur::test
