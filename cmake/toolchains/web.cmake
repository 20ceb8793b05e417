# The browser (WebAssembly on WebGL2): Debian's emscripten, and the C and C++ libraries that
# scripts/web-deps builds from Debian's source packages into its cache (RODOVIA_WEB_PREFIX, printed
# by scripts/web-deps; its env.sh sets emscripten's configuration and cache). Nothing is found
# outside emscripten's own system root and that prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(RODOVIA_WEB_PREFIX "$ENV{RODOVIA_WEB_PREFIX}" CACHE PATH
    "The libraries of the browser build (scripts/web-deps prints where)")
if(NOT IS_DIRECTORY "${RODOVIA_WEB_PREFIX}/lib")
  message(FATAL_ERROR "RODOVIA_WEB_PREFIX (${RODOVIA_WEB_PREFIX}) holds no libraries: run "
                      "scripts/web-deps and give its last line as RODOVIA_WEB_PREFIX")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${RODOVIA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${RODOVIA_WEB_PREFIX}")

# Tests run under Node.js. Node's own fetch would be taken for the browser's by this
# emscripten's loader, which then fails to read the program's .wasm file: it is turned off.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "How tests run the browser build's programs" FORCE)
