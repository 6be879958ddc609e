# The browser build: configured with emcmake (scripts/web.sh), against the libraries that
# scripts/wasm-deps.sh builds into SHELLGAME_WEB_PREFIX. No tests or benchmarks: those run in
# the desktop build from the same sources.
set(SHELLGAME_WEB_PREFIX "" CACHE PATH "Where scripts/wasm-deps.sh put the browser's libraries")
if(NOT SHELLGAME_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DSHELLGAME_WEB_PREFIX=<scripts/wasm-deps.sh's folder>")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${SHELLGAME_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${SHELLGAME_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${SHELLGAME_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The loaders report errors by exception, so exceptions are compiled in (WebAssembly's own).
# libc++ 13 has coroutines only under std::experimental (engine/core/coroutine_support.h).
# A routine's symmetric transfer to the next one is a tail call, so tail calls are on; clang 14
# turns ordinary calls in tail position into wasm tail calls wrongly when they return a
# structure (a glm::vec3 tween came back shifted by one float at -O2 and -Os), so only the
# calls that must be tail calls are.
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
