#pragma once

#include <QApplication>

// No exception may unwind through the Qt event loop: one that escapes an event
// handler ends that handler, is shown in the application's error box, and the
// program goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
