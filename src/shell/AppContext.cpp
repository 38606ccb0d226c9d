/*
 * Arms a timer if there is one, so callers needn't check.
 */
#include "shell/AppContext.h"

#include "ui/OneShotTimer.h"

void AppContext::arm(OneShotTimer* timer)
{
    if (timer)
        timer->arm();
}
