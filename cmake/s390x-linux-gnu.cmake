# Cross-building for IBM Z (s390x: 64-bit, big-endian) with Debian's toolchain (g++-s390x-linux-gnu);
# the test programs run under qemu-s390x (qemu-user). scripts/cross-test.sh uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs every test program through the emulator, with the target's C++ runtime; the
# loader of /usr/s390x-linux-gnu takes its libraries from there too, never from the host's
# cache (see i686-linux-gnu.cmake for what a loader and a C library of two builds do).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu -E
    LD_LIBRARY_PATH=/usr/s390x-linux-gnu/lib)
