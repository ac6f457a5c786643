#include "tfmstk997.h"

Tfmstk997* fmstk997 = nullptr;
