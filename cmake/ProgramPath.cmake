# rodovia_program_path(<target> <variable>): the path by which tests and test scripts start one
# of our programs themselves (a child process, a popen, a shell script's "$binary"). Built for
# this machine, that is the program. Built for another processor (the ARM64 build), it is a
# two-line script beside the build that runs the program through the emulator; it execs, so the
# process a test signals or waits for is the emulated program itself.
function(rodovia_program_path target variable)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${variable} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(words "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND words "'${word}' ")
  endforeach()
  set(script "${CMAKE_BINARY_DIR}/emulated/${target}")
  file(GENERATE OUTPUT "${script}"
       CONTENT "#!/bin/sh\nexec ${words}'$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set(${variable} "${script}" PARENT_SCOPE)
endfunction()
