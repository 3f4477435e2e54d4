// Storing the input form under a key: the overwrite question, the new key, the only active record,
// identifiers in any letter case, refused lengths, and a store that fails part-way leaving nothing behind.
#include "input/EingabeFixture.h"

using namespace talur;
using test::EingabeTest;

namespace {

// Fixture for these tests. One helper stores two records with chosen keys, and the other snapshots
// all three tables, so a test can compare the database before and after a store.
class EingabeSpeichernTest : public EingabeTest {
protected:
    // Two records, both active: TON-1 (key 3, two stresses) and SAND (key 7).
    void zweiDatensaetze() {
        // TON-1 gets two preloading stresses so that it owns E3 rows. The overwrite test later
        // replaces these with a single stress, and the change shows in E3.
        test::Eingabe ton = test::beispielEingabe(QStringLiteral("TON-1"));
        ton.vorbelastungen = {"0,50", "0,90"};
        // Each pair is a key and an input. OK(id) stores the form under that exact key, so keys 3
        // and 7 leave a gap. A later new key must then come from the largest key, not from the
        // number of records.
        for (auto [id, eingabe] :
             {std::pair{3, ton}, std::pair{7, test::beispielEingabe(QStringLiteral("SAND"))}}) {
            mdiEINGABE& form = neuesFormular();
            ausfuellen(form, eingabe);
            ASSERT_TRUE(form.OK(id));
        }
        // Clearing the transcript here means later assertions see only the boxes raised by the
        // store under test.
        dialogs.clearTranscript();
    }
    // Concatenates E1, E2 and E3 ordered by key, with E3 also ordered by I1. Any added, removed or
    // altered row therefore shows as a difference between two snapshots.
    QStringList alleZeilen() {
        return rows("SELECT * FROM [E1] ORDER BY [ID]") + rows("SELECT * FROM [E2] ORDER BY [ID]") +
               rows("SELECT * FROM [E3] ORDER BY [ID],[I1]");
    }
};

} // namespace

// In an empty project the record gets key 1 and is active, with one E2 row and one E3 row per
// stress of the example input.
TEST_F(EingabeSpeichernTest, FirstRecordOfAnEmptyProjectGetsKeyOne) {
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe());
    EXPECT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(rows("SELECT [ID],[KEN],[AKT] FROM [E1]"), QStringList{"1|TON-1|True"});
    EXPECT_EQ(rows("SELECT [ID] FROM [E2]"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT count(*) FROM [E3] WHERE [ID]=1"), QStringList{"3"});
    EXPECT_TRUE(messageTexts().isEmpty());
}

// With keys 3 and 7 stored, the new record gets 7 + 1 = 8. Both earlier records lose their active
// flag.
TEST_F(EingabeSpeichernTest, NewIdentifierTakesTheLargestKeyPlusOneAndIsTheOnlyActiveRecord) {
    zweiDatensaetze();
    mdiEINGABE& form = neuesFormular();
    ausfuellen(form, test::beispielEingabe(QStringLiteral("KIES")));
    EXPECT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
    EXPECT_EQ(gespeichert, 8);
    EXPECT_EQ(rows("SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]"),
              (QStringList{"3|TON-1|False", "7|SAND|False", "8|KIES|True"}));
    EXPECT_TRUE(messageTexts().isEmpty());
}

// The question names the stored record; the overwritten record keeps its spelling, and the question says
// so when the typed identifier differs in case.
TEST_F(EingabeSpeichernTest, ExistingIdentifierInAnyLetterCaseAsksBeforeOverwriting) {
    // This German sentence is appended only when the typed identifier differs in case from the
    // stored spelling.
    const char* const keepsDe = "\nDer Datensatz behält seine Kennzeichnung TON-1 in dieser Schreibweise; die "
                                "Schreibweise ton-1 wird nicht übernommen.";
    const struct {
        const char* name;
        const char* ken;
        bool english;
        MsgAnswer answer;
        QString question;
    } cases[] = {
        {"same case, No", "TON-1", false, MsgAnswer::No,
         "Soll der vorhandene Datensatz TON-1 überschrieben werden?"},
        {"other case, No", "ton-1", false, MsgAnswer::No,
         QStringLiteral("Soll der vorhandene Datensatz TON-1 überschrieben werden?") + QString::fromUtf8(keepsDe)},
        {"English, No", "Ton-1", true, MsgAnswer::No,
         "Do you want to overwrite the fileTON-1?\nThe file keeps its name TON-1 as it is spelt; the spelling "
         "Ton-1 is not taken over."},
        {"same case, Yes", "TON-1", false, MsgAnswer::Yes,
         "Soll der vorhandene Datensatz TON-1 überschrieben werden?"},
        {"other case, Yes", "ton-1", false, MsgAnswer::Yes,
         QStringLiteral("Soll der vorhandene Datensatz TON-1 überschrieben werden?") + QString::fromUtf8(keepsDe)},
    };
    // Each case rebuilds the fixture with TearDown and SetUp, so an overwrite accepted in a Yes
    // case cannot affect the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.english)
            englisch();
        zweiDatensaetze();
        const QStringList before = alleZeilen();
        mdiEINGABE& form = neuesFormular();
        test::Eingabe neu = test::beispielEingabe(QString::fromUtf8(c.ken));
        // A1 = 9 and the single stress 0,30 differ from the stored record. After Yes, E2 shows 3|9
        // and E3 holds only the row I1 = 0 with SIV 0,3.
        neu.felder["A1"] = "9";
        neu.vorbelastungen = {"0,30"};
        ausfuellen(form, neu);
        dialogs.queueAnswer(c.answer);
        const SpeicherErgebnis result = speichern(form);
        ASSERT_EQ(dialogs.transcript().size(), 1);
        EXPECT_EQ(dialogs.transcript()[0].text, c.question);
        EXPECT_EQ(dialogs.transcript()[0].title, "OK");
        EXPECT_EQ(dialogs.transcript()[0].icon, MsgIcon::Question);
        EXPECT_EQ(dialogs.transcript()[0].buttons, MsgButtons::YesNo);
        // On No the snapshot must be identical, active flags included.
        if (c.answer == MsgAnswer::No) {
            EXPECT_EQ(result, SpeicherErgebnis::Abgelehnt);
            EXPECT_EQ(alleZeilen(), before);
            continue;
        }
        EXPECT_EQ(result, SpeicherErgebnis::Gespeichert);
        // Overwriting reuses key 3 instead of taking 8. The record keeps its stored spelling TON-1
        // whatever case was typed.
        EXPECT_EQ(gespeichert, 3);
        EXPECT_EQ(rows("SELECT [ID],[KEN],[AKT] FROM [E1] ORDER BY [ID]"),
                  (QStringList{"3|TON-1|True", "7|SAND|False"}));
        EXPECT_EQ(rows("SELECT [ID],[A1] FROM [E2] ORDER BY [ID]"), (QStringList{"3|9", "7|6"}));
        EXPECT_EQ(rows("SELECT [ID],[I1],[SIV] FROM [E3] WHERE [ID]=3"), QStringList{"3|0|0,3"});
    }
}

// The three cases are a whitespace-only identifier, a 9-character identifier against the limit of
// 8, and a 51-character comment against the limit of 50.
TEST_F(EingabeSpeichernTest, BlankTooLongIdentifierOrTooLongCommentIsRefusedBeforeAnythingIsStored) {
    const struct {
        QString ken;
        QString kom;
        const char* message;
    } cases[] = {
        {"   ", "", "Datensatzkennzeichnung fehlt!"},
        {"TON-12345", "",
         "Die Datensatzkennzeichnung TON-12345 ist zu lang: höchstens 8 Zeichen sind erlaubt!"},
        {"TON-1", QString(51, QLatin1Char('x')),
         "Der Kommentar ist zu lang (51 Zeichen): höchstens 50 Zeichen sind erlaubt!"},
    };
    // Records are stored once. Every refused case must leave this same snapshot.
    zweiDatensaetze();
    const QStringList before = alleZeilen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ken.toStdString());
        dialogs.clearTranscript();
        mdiEINGABE& form = neuesFormular();
        test::Eingabe e = test::beispielEingabe(c.ken);
        e.felder["KOM"] = c.kom;
        ausfuellen(form, e);
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Ungueltig);
        ASSERT_EQ(dialogs.transcript().size(), 1);
        EXPECT_EQ(dialogs.transcript()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.transcript()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(alleZeilen(), before);
    }
}

// Each trigger aborts an update of one column in E2 or E3, so the store fails after earlier writes
// have already run. Matching the snapshot shows that those writes were all taken back.
TEST_F(EingabeSpeichernTest, StoreThatFailsPartWayLeavesTheRecordsAsTheyWere) {
    const struct {
        const char* name;
        const char* ken; // TON-1 exists (overwritten after Yes), NEU does not
        const char* trigger;
        // Answers are consumed in the order the store raises boxes. Yes goes to the overwrite
        // question for TON-1, and Cancel goes to the box that follows a failure in E3.
        std::vector<MsgAnswer> answers;
    } cases[] = {
        {"new record, E2 fails",
         "NEU",
         "CREATE TRIGGER t BEFORE UPDATE OF [SI2] ON [E2] BEGIN SELECT RAISE(ABORT, 'SI2'); END",
         {}},
        {"new record, E3 fails",
         "NEU",
         "CREATE TRIGGER t BEFORE UPDATE OF [SIV] ON [E3] BEGIN SELECT RAISE(ABORT, 'SIV'); END",
         {MsgAnswer::Cancel}},
        {"overwritten record, E2 fails",
         "TON-1",
         "CREATE TRIGGER t BEFORE UPDATE OF [SI2] ON [E2] BEGIN SELECT RAISE(ABORT, 'SI2'); END",
         {MsgAnswer::Yes}},
        {"overwritten record, E3 fails",
         "TON-1",
         "CREATE TRIGGER t BEFORE UPDATE OF [SIV] ON [E3] BEGIN SELECT RAISE(ABORT, 'SIV'); END",
         {MsgAnswer::Yes, MsgAnswer::Cancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        zweiDatensaetze();
        const QStringList before = alleZeilen();
        // The trigger is created after the snapshot, so the baseline reflects the two records
        // alone.
        context.cnnX.execute(QString::fromUtf8(c.trigger));
        for (MsgAnswer answer : c.answers)
            dialogs.queueAnswer(answer);
        mdiEINGABE& form = neuesFormular();
        test::Eingabe e = test::beispielEingabe(QString::fromUtf8(c.ken));
        e.felder["A1"] = "9";
        ausfuellen(form, e);
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Fehlgeschlagen);
        // No E1 row without its E2 row, nothing of the new values, the old record whole and still active.
        EXPECT_EQ(alleZeilen(), before);
        // The store can be repeated once the cause is gone.
        context.cnnX.execute(QStringLiteral("DROP TRIGGER t"));
        // For TON-1 the retry asks the overwrite question again, and this Yes answers it.
        dialogs.queueAnswer(MsgAnswer::Yes);
        EXPECT_EQ(speichern(form), SpeicherErgebnis::Gespeichert);
        // After the retry exactly one record is active, and it is the one just stored.
        EXPECT_EQ(rows("SELECT [KEN] FROM [E1] WHERE [AKT]=true"), QStringList{QString::fromUtf8(c.ken)});
    }
}
