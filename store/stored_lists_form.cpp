#include "store/stored_lists_form.h"

#include "store/data_changes.h"

StoredListsForm::StoredListsForm(QWidget* parent) : Form(parent)
{
    // The news comes through the event loop, long after the window is built.
    connect(&DataChanges::instance(), &DataChanges::stored, this, [this] { refreshStoredLists(); });
}
