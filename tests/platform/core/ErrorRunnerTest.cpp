/*
 * Checks ErrorRunner, which runs a routine's steps and, when a step throws, shows one message box
 * titled with the runner's name and worded by errorBoxText. The box's answer decides what happens
 * next: OK goes on with the next step, Cancel leaves the routine. ScopedScriptedDialogs stands in
 * for the user: queueAnswer gives the next box its answer and transcript records every box shown.
 * failed() stays true once any step has thrown, even after OK.
 */
#include "platform/core/ErrorRunner.h"
#include "CoreTestSupport.h"
#include "platform/core/ScriptedDialogService.h"

#include <stdexcept>

namespace talur::test {

// The prefix picks the label and whether a blank follows the colon: GermanNoBlank with -2147217900
// gives "VB-Fehler:-2147217900", while the other two put a blank before the number.
TEST(ErrorRunner, BoxTexts) {
    EXPECT_EQ(errorBoxText(ErrorPrefix::German, 13, "Typen unverträglich"),
              QStringLiteral("VB-Fehler: 13\nTypen unverträglich"));
    EXPECT_EQ(errorBoxText(ErrorPrefix::English, 11, "Division durch Null"),
              QStringLiteral("VB-Error: 11\nDivision durch Null"));
    EXPECT_EQ(errorBoxText(ErrorPrefix::GermanNoBlank, -2147217900, "x"),
              QStringLiteral("VB-Fehler:-2147217900\nx"));
}

// Three steps, the second one failing: OK runs the third, Cancel leaves the routine.
TEST(ErrorRunner, OkContinuesCancelLeaves) {
    // Each answer gets a new script and runner, so the transcript holds exactly the one box from
    // this round.
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        ScopedScriptedDialogs script;
        script.queueAnswer(answer);
        QStringList ran;
        ErrorRunner runner(QStringLiteral("Bild 11"));
        const bool completed = runner.run({
            [&] { ran << "1"; },
            [&] {
                ran << "2";
                // err::DivisionByZero is shown as number 11 with its German text, under the German
                // label the runner uses when no prefix is given.
                throw runError(err::DivisionByZero);
            },
            [&] { ran << "3"; },
        });
        // run returns true only when every step was reached, so it matches OK; with Cancel, step
        // "3" never runs.
        const bool ok = answer == MsgAnswer::Ok;
        EXPECT_EQ(completed, ok);
        EXPECT_TRUE(runner.failed());
        EXPECT_EQ(ran, ok ? QStringList({"1", "2", "3"}) : QStringList({"1", "2"}));
        ASSERT_EQ(script.transcript().size(), 1);
        const DialogRecord& box = script.transcript()[0];
        EXPECT_EQ(box.title, QStringLiteral("Bild 11"));
        EXPECT_EQ(box.text, QStringLiteral("VB-Fehler: 11\nDivision durch Null"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    }
}

TEST(ErrorRunner, OtherExceptionsAndCleanRuns) {
    ScopedScriptedDialogs script;
    ErrorRunner runner(QStringLiteral("Skalen"), ErrorPrefix::English);
    // With no answer queued, step still returns true for both throws; a std::runtime_error becomes
    // error 5 with its what() text in brackets, and std::bad_alloc becomes error 7.
    EXPECT_TRUE(runner.step([] { throw std::runtime_error("kaputt"); }));
    EXPECT_TRUE(runner.step([] { throw std::bad_alloc(); }));
    ASSERT_EQ(script.transcript().size(), 2);
    EXPECT_EQ(script.transcript()[0].text,
              QStringLiteral("VB-Error: 5\nUnzulässiger Prozeduraufruf oder ungültiges Argument (kaputt)"));
    EXPECT_EQ(script.transcript()[1].text, QStringLiteral("VB-Error: 7\nNicht genügend Speicher"));

    // clean shares the same script, so a transcript still at 2 shows that steps that do not throw
    // open no box.
    ErrorRunner clean(QStringLiteral("Leer"));
    int steps = 0;
    EXPECT_TRUE(clean.run({[&] { ++steps; }, [&] { ++steps; }}));
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(clean.failed());
    EXPECT_EQ(script.transcript().size(), 2);
}

} // namespace talur::test
