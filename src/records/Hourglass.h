#pragma once
// Hourglass pointer while a record command or dialog works on the working copy.
#include <QApplication>
#include <QCursor>

namespace talur {

class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace talur
