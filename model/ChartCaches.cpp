/*
 * Keeps one list of the living caches, which add and remove themselves, and passes each chart-wide
 * step on to them in registration order.
 */
#include "model/ChartCaches.h"

#include "db/Database.h"

#include <algorithm>

namespace {

std::vector<ChartCache*>& registered()
{
    // Made on first use, so caches that are static objects in other files can register before main
    // in whatever order they are built.
    static std::vector<ChartCache*> caches;
    return caches;
}

} // namespace

ChartCache::ChartCache() { registered().push_back(this); }

ChartCache::~ChartCache()
{
    auto& caches = registered();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

long chartCacheFailures() { return failureCount(); }

namespace chartCaches {

void setAside()
{
    for (ChartCache* cache : registered())
        cache->setAside();
}

void putBack()
{
    for (ChartCache* cache : registered())
        cache->putBack();
}

void drop()
{
    for (ChartCache* cache : registered())
        cache->drop();
}

bool readForOpen()
{
    for (ChartCache* cache : registered())
        if (!cache->readForOpen())
            return false;
    return true;
}

void dropAll()
{
    // drop deletes what was last set aside, so the live rows have to be moved there first.
    setAside();
    drop();
}

} // namespace chartCaches
