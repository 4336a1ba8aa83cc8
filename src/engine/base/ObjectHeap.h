#pragma once

#include <cstddef>

namespace vantor2d::objectHeap {

// Where engine objects live. Every frame walks its nodes and their actions, in the order of the tree and of the
// actions, which after a while of adding and removing is nowhere near their order in memory. Each step of such a walk
// then lands on a page of its own, and once those pages outnumber what the processor's address cache holds, every step
// waits to find its page as well as its line. Kept apart from everything else, packed by size and, past the first
// few thousand objects, in large pages where the system has them, the objects lie on a few pages.
//
// Storage of any size may be asked for: what is too large for the heap, or comes when it is full, is the C++ heap's.
// Under the sanitizers everything is, so that they see each object come and go.
void* allocate(size_t bytes);
void release(void* storage) noexcept;

// For the measures of memory: the bytes of the objects that live here now, the times storage was given out, and how
// much of the heap's address space has been used. Runs that empty go back to be used for any size, so the last grows
// with the most that lived at once, not with what lived of each size.
struct Figures {
    size_t bytesInUse = 0;
    size_t allocations = 0;
    size_t bytesTaken = 0;
};
Figures getFigures();

}  // namespace vantor2d::objectHeap
