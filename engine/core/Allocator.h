#pragma once
// The C allocator's hold on memory the program has freed. glibc keeps freed
// blocks resident in its heaps for the next allocation; after a burst of big
// temporaries (start-up's content parsing and shader compiles, a level load)
// that memory is the process's resident set for nothing until it is reused.
// Elsewhere (another C library, the web build) these calls do nothing.

namespace engine {

class Allocator {
public:
    // Gives the whole free pages of every heap back to the system. Costs a
    // walk over the free blocks (well under a millisecond for this program):
    // call it where big temporaries have just died, not every frame.
    static void ReleaseFreed();
};

}  // namespace engine
