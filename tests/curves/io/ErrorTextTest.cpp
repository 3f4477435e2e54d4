// An error number reads the same wherever it is raised: the curve models, the value conversions and the
// routines' error boxes all take the description from the one table of the platform.
#include "curves/CurveError.h"
#include "curves/CurveNumerics.h"
#include "curves/io/DialogCurveSink.h"
#include "curves/io/RecordCurves.h"
#include "platform/core/ErrorRunner.h"
#include "platform/core/RunError.h"
#include "platform/core/ScriptedDialogService.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>

namespace talur {
namespace {

RunError curveFailure(void (*raise)()) {
    try {
        raise();
    } catch (const CurveError& e) {
        return toRunError(e);
    }
    ADD_FAILURE() << "no curve error";
    return RunError(0, {});
}

TEST(ErrorTexts, EveryPlaceTakesTheDescriptionOfTheOneTable) {
    EXPECT_EQ(standardDescription(err::InvalidCall),
              QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument"));
    const struct {
        const char* name;
        int number;
        RunError raised;
    } cases[] = {
        {"logarithm of zero in a curve", err::InvalidCall, curveFailure([] { curvemath::ln(0.0); })},
        {"negative base to a broken power", err::InvalidCall,
         curveFailure([] { curvemath::power(-1.0, 0.5); })},
        {"stored value beyond the float range", err::Overflow, curveFailure([] { curvemath::store(1e300); })},
        {"division in a curve", err::DivisionByZero, curveFailure([] { curvemath::divide(1.0, 0.0); })},
        {"value conversion", err::Overflow,
         [] {
             try {
                 Variant(1e300).toSingle();
             } catch (const RunError& e) {
                 return e;
             }
             return RunError(0, {});
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.raised.number(), c.number) << c.name;
        EXPECT_FALSE(c.raised.description().isEmpty()) << c.name;
        EXPECT_EQ(c.raised.description(), standardDescription(c.number)) << c.name;
    }

    // A failure without a number of its own is shown as error 5 with the same description.
    ScopedScriptedDialogs dialogs;
    ErrorRunner runner(QStringLiteral("Bild 11"));
    runner.step([] { throw std::logic_error("intern"); });
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].text, QStringLiteral("VB-Fehler: 5\n") +
                                                standardDescription(err::InvalidCall) +
                                                QStringLiteral(" (intern)"));
}

TEST(ErrorTexts, ARefusedCurveInputKeepsItsOwnText) {
    const RunError e = curveFailure(
        [] { throw CurveError(CurveError::InvalidCall, "Sigma max (1) muß größer als Sigma A (2) sein."); });
    EXPECT_EQ(e.number(), err::InvalidCall);
    EXPECT_EQ(e.description(), QStringLiteral("Sigma max (1) muß größer als Sigma A (2) sein."));
}

// The error box of a picture shows the curve error with the table's text.
TEST(ErrorTexts, ThePicturesErrorBoxShowsTheTableText) {
    ScopedScriptedDialogs dialogs;
    RecordInputs in;
    in.compression.A1 = 5.0f;
    in.compression.C1S = 1.0f; // logarithmic form from a start stress of 0: error 5
    in.compression.C1 = 0.6f;
    in.compression.A2 = 50.0f;
    in.compression.C2S = in.compression.C2 = 0.5f;
    in.compression.SIBK = 0.1f;
    in.compression.SI0 = 0.1f;
    in.compression.E0 = 0.8f;
    in.compression.SIA = 0.0f;
    in.compression.SIMAX = 1.0f;
    in.compression.N = 10;
    const RecordCurves curves = computeRecordCurves(in);
    ASSERT_EQ(curves.failures.size(), 1u);
    EXPECT_EQ(curves.failures[0].number, err::InvalidCall);
    EXPECT_EQ(curves.failures[0].description, standardDescription(err::InvalidCall));
    ASSERT_EQ(dialogs.transcript().size(), 1);
    EXPECT_EQ(dialogs.transcript()[0].text,
              QStringLiteral("VB-Fehler: 5\n") + standardDescription(err::InvalidCall));
}

} // namespace
} // namespace talur
