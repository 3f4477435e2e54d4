#include "Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace talur {

namespace {

class DefaultEventPump : public EventPump {
public:
    void processEvents() override {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
};

// A wait is no frozen window: a local event loop keeps timers and painting running while the user's
// input waits until the pause is over. A pump of its own (tests) is driven in short slices instead.
class DefaultClock : public Clock {
public:
    void sleep(int milliseconds) override;
};

DefaultEventPump g_defaultPump;
DefaultClock g_defaultClock;
EventPump* g_pump = nullptr;
Clock* g_clock = nullptr;
double g_waitScale = 1.0;

} // namespace

void DefaultClock::sleep(int milliseconds) {
    const qint64 total = qint64(double(milliseconds) * waitScale());
    if (total <= 0)
        return;
    if (!g_pump && QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(total), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = total; left > 0; left = total - timer.elapsed()) {
        eventPump().processEvents();
        QThread::msleep(unsigned(std::min<qint64>(left, 10)));
    }
}

EventPump& eventPump() {
    return g_pump ? *g_pump : g_defaultPump;
}

void setEventPump(EventPump* pump) {
    g_pump = pump;
}

Clock& clock() {
    return g_clock ? *g_clock : g_defaultClock;
}

void setClock(Clock* clock) {
    g_clock = clock;
}

void setWaitScale(double factor) {
    g_waitScale = std::max(0.0, factor);
}

double waitScale() {
    return g_waitScale;
}

} // namespace talur
