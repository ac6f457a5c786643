/*
 * Swaps in its own shared state and a fresh database for its lifetime, then restores the former
 * shared state.
 */
#include "tests/chart/page_environment.h"

#include "store/fm_fn_db.h"

PageEnvironment::PageEnvironment() : previousShared_(fmstk998)
{
    fmstk998 = &shared;
    fmFnDb = new TfmFnDb(QString::fromLatin1(kDatabaseFile));
}

PageEnvironment::~PageEnvironment()
{
    delete fmFnDb;
    fmFnDb = nullptr;
    fmstk998 = previousShared_;
}
