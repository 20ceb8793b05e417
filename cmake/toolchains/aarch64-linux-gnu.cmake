# The phone's processor (64-bit ARM) on a Debian machine: Debian's cross compiler, the ARM64
# builds of the libraries installed side by side with the machine's own (multiarch, under
# /usr/lib/aarch64-linux-gnu; scripts/setup --arm64 installs them), and qemu-user to run what is
# built. There is no sysroot: multiarch keeps the two architectures' files apart in one tree.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and package files of the machine's own architecture must never be taken for
# the phone's: a find that falls through to them would link x86-64 objects into an ARM64 program.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake
                      /usr/include/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# pkg-config's cross personality reads only the ARM64 and the architecture-free .pc files.
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for ARM64")

# Tests and test discovery run ARM64 programs through qemu-user. The dynamic loader and the
# libraries are the multiarch ones at their usual places, so qemu needs no prefix of its own.
find_program(RODOVIA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RODOVIA_QEMU_AARCH64})
