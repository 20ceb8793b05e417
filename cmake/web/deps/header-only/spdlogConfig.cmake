# spdlog for the browser build (scripts/web-deps): Debian's headers (the prefix's include/spdlog
# links to them), header-only, on the prefix's fmt. spdlog::spdlog is the header-only library
# too: there is no compiled spdlog here. spdlog's headers define SPDLOG_HEADER_ONLY themselves
# when SPDLOG_COMPILED_LIB is not defined (a definition of it here would be a redefinition).
include(CMakeFindDependencyMacro)
find_dependency(Threads)
if(NOT fmt_DIR)
  set(fmt_DIR "${CMAKE_CURRENT_LIST_DIR}/../fmt")
endif()
find_dependency(fmt CONFIG)
get_filename_component(_spdlog_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET spdlog::spdlog_header_only)
  add_library(spdlog::spdlog_header_only INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog_header_only PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL"
    INTERFACE_INCLUDE_DIRECTORIES "${_spdlog_prefix}/include"
    INTERFACE_LINK_LIBRARIES "Threads::Threads;fmt::fmt")
endif()
if(NOT TARGET spdlog::spdlog)
  add_library(spdlog::spdlog INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_LINK_LIBRARIES spdlog::spdlog_header_only)
endif()
unset(_spdlog_prefix)
