/*
 * Sends curve messages to the dialog service and formats numbers for them. It also turns a
 * CurveError into the RunError that the platform reports.
 */
#include "curves/io/DialogCurveSink.h"

#include "platform/core/DialogService.h"
#include "platform/core/NumberFormat.h"

namespace talur {

void DialogCurveSink::message(const std::string& text, const std::string& title, CurveIcon icon) {
    // Only the exclamation icon carries over, and any other CurveIcon shows no icon. The box
    // always has just an OK button.
    dialogs().message(QString::fromStdString(text), MsgButtons::Ok,
                      icon == CurveIcon::Exclamation ? MsgIcon::Exclamation : MsgIcon::None,
                      QString::fromStdString(title));
}

std::string DialogCurveSink::formatNumber(float value) const {
    return formatGeneralSingle(value).toStdString();
}

RunError toRunError(const CurveError& error) {
    // Without a detail, only the number goes to runError. Otherwise the detail becomes the
    // description.
    if (error.detail().empty())
        return runError(error.number());
    return RunError(error.number(), QString::fromStdString(error.detail()));
}

} // namespace talur
