#pragma once

#include <QObject>

// One download or import run at a time, for the whole program. The network
// calls keep handling events while they wait, so without this a click in any
// window (a second run button, a listing, a second update window) could start
// a run inside the one in progress.
class UpdateRunGuard : public QObject {
    Q_OBJECT
public:
    static UpdateRunGuard& instance();
    bool active() const { return active_; }

    // Holds the guard for its lifetime when it could take it.
    class Run {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        bool started() const { return started_; }

    private:
        bool started_ = false;
    };

signals:
    void activeChanged(bool active);

private:
    bool active_ = false;
};
