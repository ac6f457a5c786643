#pragma once

#include "platform/form.h"

#include <QString>

// A window that lists what the database holds: securities, a stock's days, the
// index's days. Whenever a writer announces that it stored securities or days
// (data_changes.h), the window reads those lists again, keeping what the user
// has chosen in them. Every such window hears every announcement: one whose
// reading fails says so in a box of its own, naming itself and what it could not
// read, once for as long as the same reading keeps failing; the others and the
// writer go on as if it had not.
class StoredListsForm : public Form {
    Q_OBJECT
public:
    explicit StoredListsForm(QWidget* parent = nullptr);

protected:
    // The lists read again as the database holds them now; the user's choices stay
    // chosen where the lists still hold them. Gives what could not be read, in the
    // user's words and naming the stock or list it concerns; empty when all was
    // read. A list that could not be read keeps what it showed.
    [[nodiscard]] virtual QString refreshStoredLists() = 0;

private:
    void hearStored();
    // The failure said last; said again only after a reading that succeeded.
    QString saidFailure_;
};
