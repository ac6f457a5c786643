#include "window_catalog.h"

#include "tfrm000.h"

void connectWindowCatalog(Tfrm000& frame)
{
    (void)frame;
}
