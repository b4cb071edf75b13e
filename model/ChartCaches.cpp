#include "model/ChartCaches.h"

#include <algorithm>

namespace {

std::vector<ChartCache*>& registered()
{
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

} // namespace chartCaches
