/*
 * Reports success unconditionally, doing no work and touching no state.
 */
#include "app/modManifest.h"

bool InitControls()
{
    return true;
}
