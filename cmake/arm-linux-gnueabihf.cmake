# Toolchain file of the operator panel's ARM board: 32-bit ARM, EABI5, hard float (armhf).
# Debian's arm-linux-gnueabihf cross compiler brings the C and C++ runtime it links against;
# Qt 6 for armhf comes from a sysroot folder of unpacked Debian armhf packages made by
# scripts/armhf-sysroot.sh (build/armhf-sysroot, or the folder LADDER_ARM_SYSROOT names),
# and moc is the build machine's own (QT_HOST_PATH). Programs built here run under
# qemu-arm with the sysroot as the ARM board's root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

if(NOT LADDER_ARM_SYSROOT)
    if(DEFINED ENV{LADDER_ARM_SYSROOT})
        set(LADDER_ARM_SYSROOT "$ENV{LADDER_ARM_SYSROOT}")
    else()
        get_filename_component(LADDER_ARM_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/armhf-sysroot" ABSOLUTE)
    endif()
endif()
if(NOT EXISTS "${LADDER_ARM_SYSROOT}/usr/lib/arm-linux-gnueabihf/cmake/Qt6/Qt6Config.cmake")
    message(FATAL_ERROR "No armhf Qt in ${LADDER_ARM_SYSROOT}: run scripts/install-deps.sh "
                        "(or scripts/armhf-sysroot.sh) first")
endif()
# try_compile projects read this file again: hand them the same sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LADDER_ARM_SYSROOT)

# Libraries, headers and CMake packages come from the sysroot only; programs (moc, the
# cross binutils) from the build machine.
set(CMAKE_FIND_ROOT_PATH "${LADDER_ARM_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (libmodbus) reads the sysroot's package files alone and roots their paths in it.
set(ENV{PKG_CONFIG_LIBDIR} "${LADDER_ARM_SYSROOT}/usr/lib/arm-linux-gnueabihf/pkgconfig:${LADDER_ARM_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${LADDER_ARM_SYSROOT}")

# Qt's host tools (moc) and their CMake packages are the build machine's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake")

# Qt's own libraries need theirs (ICU, GLib, ...) found at link time.
foreach(dir "${LADDER_ARM_SYSROOT}/lib/arm-linux-gnueabihf" "${LADDER_ARM_SYSROOT}/usr/lib/arm-linux-gnueabihf")
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
endforeach()

# Tests (and anything else CMake runs of the build) run under user-mode emulation, with the
# sysroot as the root their loader and libraries are looked up in.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L "${LADDER_ARM_SYSROOT}")
