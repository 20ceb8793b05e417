# The outside libraries of the browser build, under the names the native build's find_package
# and pkg-config calls give them, so that the folders' CMakeLists read the same on both. The C
# libraries are the static ones that scripts/web-deps built from Debian's source packages; the
# header-only ones are Debian's headers, used header-only (fmt and spdlog have no compiled part
# here). Every object is built with threads and C++ exceptions on, as the libraries were.
set(web_prefix "${RODOVIA_WEB_PREFIX}")
set(web_include "${web_prefix}/include")
set(web_lib "${web_prefix}/lib")

add_compile_options(-pthread -fexceptions)
# clang 14 warns that the Coroutines TS names of this library will go; they are its only ones.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The standard library's gaps, filled for this toolchain only (cmake/web/include).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/include")
# Every program of this preset runs with threads from a pool made at start-up (a page cannot
# start a worker while the game waits for it), a heap that grows, and ends with its status.
add_link_options(-pthread -fexceptions -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=8
                 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sEXIT_RUNTIME=1
                 # The sockets' JavaScript half calls these back from libc, which this
                 # emscripten does not keep unless asked.
                 -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs)
# The programs run under Node.js (the tests, `rodovia run`) work on the machine's own files
# (NODERAWFS). The page (src/page, whose target sets RODOVIA_PAGE) has files of its own.
set(web_node_program "$<NOT:$<BOOL:$<TARGET_PROPERTY:RODOVIA_PAGE>>>")
add_link_options("$<${web_node_program}:-sNODERAWFS=1>")
# SDL's Web Audio back end calls functions of emscripten's own library that a build of SDL made
# outside emscripten's ports does not ask for; sdl2_needs.js does.
add_link_options("SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/sdl2_needs.js"
                 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=rodovia_sdl2_needs)
link_directories("${web_lib}")

function(web_header_only name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

function(web_static name file)
  if(NOT EXISTS "${web_lib}/${file}")
    message(FATAL_ERROR "${web_lib}/${file} is missing: run scripts/web-deps")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${web_lib}/${file}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

web_header_only(fmt::fmt)
set_property(TARGET fmt::fmt APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
web_header_only(spdlog::spdlog)
set_property(TARGET spdlog::spdlog APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
             SPDLOG_FMT_EXTERNAL)
set_property(TARGET spdlog::spdlog APPEND PROPERTY INTERFACE_LINK_LIBRARIES fmt::fmt)
web_header_only(nlohmann_json::nlohmann_json)
web_header_only(CLI11::CLI11)
web_header_only(glm::glm)

web_static(ZLIB::ZLIB libz.a)
web_static(PNG::PNG libpng16.a)
set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
web_static(PkgConfig::TURBOJPEG libturbojpeg.a)
web_static(PkgConfig::MPG123 libmpg123.a)
web_static(SQLite::SQLite3 libsqlite3.a)
web_static(PkgConfig::RENDER_STB libstb.a)
set_property(TARGET PkgConfig::RENDER_STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "${web_include}/stb")

# Bullet, as CMake's FindBullet names it for the native build.
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_FOUND TRUE)

# cpp-httplib is one header: copied alone into the build tree, so that no other header of the
# machine's own /usr/include is ever seen by the browser build.
file(COPY /usr/include/httplib.h DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::HTTPLIB PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")

# Dear ImGui: its sources (and its SDL and OpenGL 3 back ends), compiled here.
set(imgui "${web_prefix}/src/imgui")
add_library(web_imgui STATIC
  ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
  ${imgui}/imgui_demo.cpp ${imgui}/misc/cpp/imgui_stdlib.cpp
  ${imgui}/backends/imgui_impl_sdl.cpp ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${imgui} ${imgui}/misc/cpp ${imgui}/backends
                           "${web_include}" "${web_include}/SDL2" "${web_include}/stb")
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(web_imgui PUBLIC PkgConfig::RENDER_STB)
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS web_imgui)

# WebGL2 through emscripten's OpenGL ES 3 headers: no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_property(TARGET PkgConfig::EPOXY APPEND PROPERTY INTERFACE_LINK_OPTIONS
             -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)

# Downloads go through the browser's fetch, not libcurl (src/platform/net).
set(RODOVIA_CURL OFF)
