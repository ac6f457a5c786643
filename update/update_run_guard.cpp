/*
 * One process-wide guard lives in a function-local static. A Run takes it only when it is free,
 * releases it only if it took it, and signals each change.
 */
#include "update/update_run_guard.h"

UpdateRunGuard& UpdateRunGuard::instance()
{
    static UpdateRunGuard guard;
    return guard;
}

UpdateRunGuard::Run::Run()
{
    UpdateRunGuard& guard = instance();
    if (guard.active_) return;
    guard.active_ = true;
    started_ = true;
    emit guard.activeChanged(true);
}

UpdateRunGuard::Run::~Run()
{
    if (!started_) return;
    UpdateRunGuard& guard = instance();
    guard.active_ = false;
    emit guard.activeChanged(false);
}
