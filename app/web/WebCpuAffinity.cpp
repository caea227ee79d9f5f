// A page runs on one thread: the C library of the web build declares the
// CPU-affinity calls the engine asks (how many cores may helpers use) but has
// no body for them. Here the answer is "one core", so no helper is ever planned.
#include <sched.h>

#include <cerrno>

extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}

extern "C" int __sched_cpucount(size_t, const cpu_set_t*) { return 1; }
