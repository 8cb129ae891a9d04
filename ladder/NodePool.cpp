/*
 * Keeps every NodePool instantiation's trim function in one mutex-guarded list; trimNodePools runs
 * them all and sums the bytes they give back.
 */
#include "ladder/NodePool.h"

namespace {

struct TrimRegistry
{
    std::mutex lock;
    std::vector<node_pool_detail::Trim> trims;
};

TrimRegistry &registry()
{
    static TrimRegistry *r = new TrimRegistry; // pools register from any thread, at any time
    return *r;
}

} // namespace

void node_pool_detail::registerTrim(Trim trim)
{
    TrimRegistry &r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.trims.push_back(trim);
}

std::size_t trimNodePools()
{
    std::vector<node_pool_detail::Trim> trims;
    {
        TrimRegistry &r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        // The list is copied under the lock and run outside it, so pools registering on other
        // threads meanwhile don't wait for the trims.
        trims = r.trims;
    }
    std::size_t given = 0;
    for (const node_pool_detail::Trim trim : trims)
        given += trim();
    return given;
}
