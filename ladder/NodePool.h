#pragma once
// Free lists of fixed-size blocks for the short-lived nodes of a compile: every network makes
// and frees its graph and tree nodes, thousands of them per program, and the general heap is
// slow at that once it holds a large project. A block goes back to the free list of the
// thread that frees it; the slabs are kept for the life of the process. Larger objects and
// sanitizer builds (which must see every object's life) use the general heap.

#include <cstddef>
#include <new>

#include "common/SanitizerBuild.h"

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

private:
    struct Block
    {
        Block *next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kUsed = ObjectSize < sizeof(Block) ? sizeof(Block) : ObjectSize;
    static constexpr std::size_t kBlockSize = (kUsed + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kSlabBlocks = 256;

    static Block *&freeList()
    {
        thread_local Block *head = nullptr;
        return head;
    }

    // A new slab threaded into a free list.
    static Block *newSlab()
    {
        char *slab = static_cast<char *>(::operator new(kBlockSize * kSlabBlocks));
        for (std::size_t i = 0; i + 1 < kSlabBlocks; ++i)
            reinterpret_cast<Block *>(slab + i * kBlockSize)->next =
                reinterpret_cast<Block *>(slab + (i + 1) * kBlockSize);
        reinterpret_cast<Block *>(slab + (kSlabBlocks - 1) * kBlockSize)->next = nullptr;
        return reinterpret_cast<Block *>(slab);
    }
};
