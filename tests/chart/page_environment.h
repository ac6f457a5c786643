#pragma once

#include "state/tfmstk998.h"
#include "tests/support/test_workdir.h"

// What a page's analyses reach besides their host: the shared state and the
// database of a fresh working folder, installed for the life of the object.
class PageEnvironment {
public:
    PageEnvironment();
    ~PageEnvironment();
    PageEnvironment(const PageEnvironment&) = delete;
    PageEnvironment& operator=(const PageEnvironment&) = delete;

    TestWorkdir dir;
    Tfmstk998 shared;

private:
    Tfmstk998* previousShared_;
};
