# The libraries of the web build, as the same targets the desktop build gets
# from pkg-config and CMake packages, so engine/ and the rest link them
# unchanged. scripts/web-deps builds them from Debian's source packages into
# HOMEWARD_WEB_PREFIX (a cache folder outside the source tree).
set(HOMEWARD_WEB_PREFIX "$ENV{HOMEWARD_WEB_PREFIX}" CACHE PATH
    "Where scripts/web-deps installed the web build's libraries")
if(NOT HOMEWARD_WEB_PREFIX OR NOT EXISTS "${HOMEWARD_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "The web build's libraries are missing: run scripts/web-deps "
                      "(HOMEWARD_WEB_PREFIX='${HOMEWARD_WEB_PREFIX}')")
endif()

set(homeward_web_lib "${HOMEWARD_WEB_PREFIX}/lib")
set(homeward_web_include "${HOMEWARD_WEB_PREFIX}/include")

# One imported target per library: its archives in link order and its headers.
function(homeward_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(lib IN LISTS arg_LIBS)
    set(archive "${homeward_web_lib}/lib${lib}.a")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "${archive} is missing: run scripts/web-deps --rebuild")
    endif()
    list(APPEND archives "${archive}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${archives};${arg_OPTIONS}"
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

homeward_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES "${homeward_web_include}/SDL2")
homeward_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype
                     INCLUDES "${homeward_web_include}/SDL2;${homeward_web_include}/freetype2")
homeward_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES "${homeward_web_include}/SDL2")
homeward_web_library(PkgConfig::BULLET LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath
                     INCLUDES "${homeward_web_include}/bullet")
homeward_web_library(PkgConfig::SQLITE3 LIBS sqlite3 INCLUDES "${homeward_web_include}")
homeward_web_library(fmt::fmt LIBS fmt INCLUDES "${homeward_web_include}")
# WebGL 2 is OpenGL ES 3.0: the browser is the GL library, linked directly
# (engine/render/GlApi.h includes its header), so no loader is needed.
homeward_web_library(PkgConfig::EPOXY OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
# Headers the web compiler's C++ library lacks under their standard names
# (web/include).
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
foreach(header_only glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  homeward_web_library(${header_only} INCLUDES "${homeward_web_include}")
endforeach()
# No shared memory in the page: the physics step runs without helper threads.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
