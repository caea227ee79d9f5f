// A child process for tests that need one to be killed mid-work.
// Usage: homeward_test_helper store-set DB KEY VALUE  (sets, then waits to be killed)
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: homeward_test_helper COMMAND ...\n");
        return 2;
    }
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
