#include "app/HomewardApp.h"

namespace homeward {

int RunHomeward(int, char**) { return 0; }

}  // namespace homeward
