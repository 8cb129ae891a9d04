#pragma once
// Free lists of fixed-size blocks for the many small nodes of a project and its compile: every
// network makes and frees its graph and tree nodes, thousands of them per program, and the
// general heap is slow at that once it holds a large project. A block goes back to the free
// list of the thread that frees it. The slabs are kept until trimNodePools() gives back those
// whose blocks are all free (a project was closed); a thread that ends leaves its slabs and
// free blocks to the next trim. Larger objects and sanitizer builds (which must see every
// object's life) use the general heap.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "common/SanitizerBuild.h"

// Gives back the slabs of every pool whose blocks are all free: those of the calling thread
// and those left by threads that ended. Returns the bytes given back to the general heap.
std::size_t trimNodePools();

namespace node_pool_detail {
using Trim = std::size_t (*)();
// Adds a pool's trim to those trimNodePools() runs (once per pool).
void registerTrim(Trim trim);
} // namespace node_pool_detail

template <std::size_t ObjectSize>
class NodePool
{
public:
    static void *allocate(std::size_t size)
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        return ::operator new(size);
#else
        if (size > kBlockSize)
            return ::operator new(size);
        Block *&head = freeList();
        if (!head)
            head = newSlab();
        Block *b = head;
        head = b->next;
        return b;
#endif
    }

    static void release(void *p, std::size_t size)
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        (void)size;
        ::operator delete(p);
#else
        if (!p)
            return;
        if (size > kBlockSize) {
            ::operator delete(p);
            return;
        }
        Block *&head = freeList();
        auto *b = static_cast<Block *>(p);
        b->next = head;
        head = b;
#endif
    }

    // The bytes of one slab (for the tests' arithmetic).
    static constexpr std::size_t slabBytes() { return kBlockSize * kSlabBlocks; }

private:
    struct Block
    {
        Block *next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kUsed = ObjectSize < sizeof(Block) ? sizeof(Block) : ObjectSize;
    static constexpr std::size_t kBlockSize = (kUsed + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kSlabBlocks = 256;

    // Slabs and free blocks of a thread that ended, waiting for the next trim.
    struct Orphans
    {
        std::mutex lock;
        std::vector<char *> slabs;
        Block *head = nullptr;
    };

    // A thread's free list and the slabs it made; when the thread ends both go to the orphans.
    struct ThreadPool
    {
        Block *head = nullptr;
        std::vector<char *> slabs;
        ~ThreadPool()
        {
            if (slabs.empty() && !head)
                return;
            Orphans &o = orphans();
            std::lock_guard<std::mutex> guard(o.lock);
            o.slabs.insert(o.slabs.end(), slabs.begin(), slabs.end());
            while (head) {
                Block *b = head;
                head = b->next;
                b->next = o.head;
                o.head = b;
            }
        }
    };

    static ThreadPool &threadPool()
    {
        thread_local ThreadPool pool;
        return pool;
    }

    static Block *&freeList() { return threadPool().head; }

    static std::vector<char *> &slabList() { return threadPool().slabs; }

    static Orphans &orphans()
    {
        static Orphans *o = new Orphans; // outlives every thread's end
        return *o;
    }

    // A new slab threaded into a free list.
    static Block *newSlab()
    {
        static const bool registered = (node_pool_detail::registerTrim(&trim), true);
        (void)registered;
        char *slab = static_cast<char *>(::operator new(kBlockSize * kSlabBlocks));
        slabList().push_back(slab);
        for (std::size_t i = 0; i + 1 < kSlabBlocks; ++i)
            reinterpret_cast<Block *>(slab + i * kBlockSize)->next =
                reinterpret_cast<Block *>(slab + (i + 1) * kBlockSize);
        reinterpret_cast<Block *>(slab + (kSlabBlocks - 1) * kBlockSize)->next = nullptr;
        return reinterpret_cast<Block *>(slab);
    }

    // Takes over what ended threads left.
    static void adoptOrphans()
    {
        Orphans &o = orphans();
        std::lock_guard<std::mutex> guard(o.lock);
        std::vector<char *> &mine = slabList();
        mine.insert(mine.end(), o.slabs.begin(), o.slabs.end());
        o.slabs.clear();
        Block *&head = freeList();
        while (o.head) {
            Block *b = o.head;
            o.head = b->next;
            b->next = head;
            head = b;
        }
    }

    // The slab of this thread holding `b`, as an index into the sorted list; -1 for none.
    static std::ptrdiff_t slabOf(const std::vector<char *> &sorted, const Block *b)
    {
        const char *at = reinterpret_cast<const char *>(b);
        auto it = std::upper_bound(sorted.begin(), sorted.end(), at,
                                   [](const char *p, const char *slab) { return p < slab; });
        if (it == sorted.begin())
            return -1;
        --it;
        return at < *it + slabBytes() ? it - sorted.begin() : -1;
    }

    static std::size_t trim()
    {
        adoptOrphans();
        std::vector<char *> &list = slabList();
        std::sort(list.begin(), list.end());
        std::vector<std::size_t> freeCount(list.size(), 0);
        for (Block *b = freeList(); b; b = b->next) {
            const std::ptrdiff_t i = slabOf(list, b);
            if (i >= 0)
                ++freeCount[std::size_t(i)];
        }
        std::vector<bool> unused(list.size(), false);
        std::size_t given = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            unused[i] = freeCount[i] == kSlabBlocks;
            given += unused[i] ? 1 : 0;
        }
        if (given == 0)
            return 0;
        // The free list without the blocks of the slabs given back, in its order.
        Block **link = &freeList();
        while (*link) {
            const std::ptrdiff_t i = slabOf(list, *link);
            if (i >= 0 && unused[std::size_t(i)])
                *link = (*link)->next;
            else
                link = &(*link)->next;
        }
        std::vector<char *> kept;
        kept.reserve(list.size() - given);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (unused[i])
                ::operator delete(list[i]);
            else
                kept.push_back(list[i]);
        }
        list = std::move(kept);
        list.shrink_to_fit();
        return given * slabBytes();
    }
};
