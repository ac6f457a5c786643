#pragma once

#include "platform/form.h"

// A window that lists what the database holds: securities, a stock's days, the
// index's days. Whenever a writer announces that it stored securities or days
// (data_changes.h), the window reads those lists again, keeping what the user
// has chosen in them.
class StoredListsForm : public Form {
    Q_OBJECT
public:
    explicit StoredListsForm(QWidget* parent = nullptr);

protected:
    // The lists read again as the database holds them now; the user's choices stay
    // chosen where the lists still hold them.
    virtual void refreshStoredLists() = 0;
};
