# Cross-building for 32-bit x86 (i386) with Debian's toolchain (g++-i686-linux-gnu);
# the test programs run under qemu-i386 (qemu-user). scripts/cross-test.sh uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs every test program through the emulator, with the target's C++ runtime. -L
# gives the programs the loader of /usr/i686-linux-gnu, but that loader looks its libraries
# up in the host's /etc/ld.so.cache, which lists the host's own 32-bit C library in /lib32
# wherever libc6-i386 is installed (the fuzzers' libclang-rt-14-dev pulls it in), and that
# one follows Debian's updates while the cross one does not. A C library of another build
# than its loader reads the loader's private data at other places: pthread_create then walks
# its list of cached stacks for ever, and every test that starts a thread hangs while the
# others pass. LD_LIBRARY_PATH, searched before the cache, keeps loader and libraries of one
# build.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu -E
    LD_LIBRARY_PATH=/usr/i686-linux-gnu/lib)
