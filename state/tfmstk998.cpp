#include "tfmstk998.h"

Tfmstk998* fmstk998 = nullptr;
