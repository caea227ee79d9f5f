# Compile options of every target of the web build. The code throws and
# catches C++ exceptions (the JSON reader, the store), which emscripten only
# supports when asked to; there are no threads (the physics step runs with
# no helpers), so nothing needs shared memory.
add_compile_options(-fexceptions)
# Coroutines reach the standard names through web/include/coroutine; the
# compiler still notes the pre-standard ones underneath.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
