/*
 * Coalesces announcements: the first queues a delivery, later ones wait for it, and delivery emits
 * stored.
 */
#include "store/data_changes.h"

DataChanges& DataChanges::instance()
{
    static DataChanges changes;
    return changes;
}

void DataChanges::announce()
{
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void DataChanges::deliver()
{
    pending_ = false;
    emit stored();
}
