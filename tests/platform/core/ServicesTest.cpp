/*
 * Tests the global services for waiting: the clock's sleep, a wait scale that multiplies every
 * wait, and an event pump that a sleep runs between slices of its wait. The helper classes count
 * pump calls and paint events, which makes it visible whether events ran during a wait. The
 * settings are process-wide, so TearDown resets scale, pump and clock after every test, and each
 * test sets the scale it needs.
 */
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace talur::test {

namespace {

class CountingPump : public EventPump {
public:
    // Counts calls only and runs no real events, so sleeps that use this pump process nothing.
    void processEvents() override { ++calls; }
    int calls = 0;
};

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Passing nullptr brings back the default pump and clock, which the last test relies on.
        setWaitScale(0.0);
        setEventPump(nullptr);
        setClock(nullptr);
    }
};

} // namespace

TEST_F(ServicesTest, ZeroScaleSkipsWaitsWithoutPumping) {
    setWaitScale(0.0);
    CountingPump pump;
    setEventPump(&pump);
    QElapsedTimer timer;
    timer.start();
    // At scale 0, a 1500 ms sleep returns at once and never calls the pump.
    clock().sleep(1500);
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(pump.calls, 0);
}

TEST_F(ServicesTest, SleepRunsPendingEvents) {
    setWaitScale(1.0);
    bool fired = false;
    // A zero-delay timer fires only if the sleep processes events.
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer timer;
    timer.start();
    clock().sleep(30);
    EXPECT_TRUE(fired);
    EXPECT_GE(timer.elapsed(), 30);

    CountingPump pump;
    setEventPump(&pump);
    clock().sleep(25);
    // Two or more calls within 25 ms show that the wait is cut into slices with a pump call
    // between them.
    EXPECT_GE(pump.calls, 2); // sliced, pumping between the slices
    setWaitScale(-1.0);
    // A negative scale is clamped to 0.
    EXPECT_EQ(waitScale(), 0.0);
}

// A pause keeps the window painted: a pending repaint is done during the wait, not after it.
TEST_F(ServicesTest, WaitKeepsPaintingWhileItLasts) {
    setWaitScale(1.0);
    PaintCounter window;
    window.resize(120, 80);
    window.show();
    QCoreApplication::processEvents();
    const int before = window.paints;
    window.update();
    QElapsedTimer timer;
    timer.start();
    int paintedAt = -1;
    // Fires 60 ms into the 120 ms wait and records how many paints had happened by then.
    QTimer::singleShot(60, [&] { paintedAt = window.paints; });
    clock().sleep(120);
    EXPECT_GE(timer.elapsed(), 115);
    ASSERT_NE(paintedAt, -1) << "timers run during the wait";
    EXPECT_GT(paintedAt, before) << "painted before the wait ended";
}

TEST_F(ServicesTest, DefaultPumpRunsQueuedEvents) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    // Without a pump set, eventPump() returns the default one, which must deliver the queued
    // timer.
    eventPump().processEvents();
    EXPECT_TRUE(fired);
}

} // namespace talur::test
