#pragma once

#include <QObject>

// Tells the windows that list what the database holds (the securities, a stock's
// days, the index's days) that a writer has committed securities or stock-days,
// through any connection, so that they read their lists again instead of showing
// what was stored before. Such a window hears it as a `StoredListsForm`
// (stored_lists_form.h).
//
// The news comes through the event loop, never from inside the writer's call: a
// listener never reads between two statements of an import, and a failure of its
// reading is its own, not the import's nor the other listeners', which hear the
// news all the same. Commits made before the news is delivered arrive as one.
class DataChanges : public QObject {
    Q_OBJECT
public:
    // The program's one notifier.
    static DataChanges& instance();
    // Said by a writer after a commit that stored securities or stock-days.
    void announce();

signals:
    void stored();

private slots:
    void deliver();

private:
    bool pending_ = false;
};
