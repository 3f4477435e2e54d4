#pragma once
// Holds the user's keys and clicks back while an import runs and lets window messages through, so nothing
// in the program changes under the import; Escape asks the import to stop. Boxes the import shows itself
// (its questions) take their input as usual.
#include <QObject>

namespace talur {

class FlxImportProgress;

class FlxImportSperre : public QObject {
public:
    explicit FlxImportSperre(FlxImportProgress& progress); // watches the whole application from now on
    ~FlxImportSperre() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FlxImportProgress& m_progress;
};

} // namespace talur
