# The web preset's toolchain: emscripten's own CMake platform file, found
# beside the emcc on the PATH (scripts/install-deps --web installs it).
find_program(HOMEWARD_EMCC emcc)
if(NOT HOMEWARD_EMCC)
  message(FATAL_ERROR "emcc not found: run scripts/install-deps --web")
endif()
get_filename_component(homeward_emcc_real "${HOMEWARD_EMCC}" REALPATH)
get_filename_component(homeward_emscripten_root "${homeward_emcc_real}" DIRECTORY)
set(homeward_emscripten_platform "${homeward_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${homeward_emscripten_platform}")
  message(FATAL_ERROR "emscripten's CMake platform file is not at ${homeward_emscripten_platform}")
endif()
include("${homeward_emscripten_platform}")
