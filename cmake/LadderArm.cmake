# The ARM build (a cross build with cmake/arm-linux-gnueabihf.cmake, the arm preset): the
# driver framework, the drivers of the operator panel's ARM board (LADDER_ARM_DRIVERS, set in
# drivers/CMakeLists.txt) and their suites, which CTest runs under qemu-arm. Nothing of the IDE.
# The modules of the armhf sysroot (scripts/armhf-sysroot.sh).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Test SerialPort)

add_compile_options(-Wall -Wextra)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
include(cmake/LadderTesting.cmake)
include(cmake/LadderDebugPackages.cmake)

# Driver folders not on the list stay out of the build.
add_subdirectory(drivers)
get_property(_arm_driver_folders DIRECTORY drivers PROPERTY SUBDIRECTORIES)
set(LADDER_ARM_LEFT_OUT)
foreach(folder IN LISTS _arm_driver_folders)
    get_filename_component(name ${folder} NAME)
    if(name STREQUAL "framework" OR name IN_LIST LADDER_ARM_DRIVERS)
        continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND LADDER_ARM_LEFT_OUT ${targets})
    set_property(DIRECTORY ${folder} PROPERTY EXCLUDE_FROM_ALL ON)
    set_property(TARGET ${targets} PROPERTY EXCLUDE_FROM_ALL ON)
endforeach()

# ladder_arm_depends_on(<target> <targets> <out>): whether <target> links or depends on one of
# <targets>, directly or through the project's own libraries.
function(ladder_arm_depends_on target targets out)
    set(seen)
    set(todo ${target})
    list(LENGTH todo left)
    while(left GREATER 0)
        list(POP_FRONT todo t)
        if(TARGET ${t} AND NOT t IN_LIST seen)
            list(APPEND seen ${t})
            if(t IN_LIST targets)
                set(${out} TRUE PARENT_SCOPE)
                return()
            endif()
            get_target_property(imported ${t} IMPORTED)
            if(NOT imported)
                foreach(property LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
                    get_target_property(more ${t} ${property})
                    if(more)
                        list(APPEND todo ${more})
                    endif()
                endforeach()
            endif()
        endif()
        list(LENGTH todo left)
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# ladder_arm_select_suite(<suite>): called by ladder_add_qt_test at the end of the suite's
# folder. A suite that needs a driver not yet on the list is neither built nor run (CTest
# shows it as disabled) until the driver joins.
function(ladder_arm_select_suite suite)
    ladder_arm_depends_on(${suite} "${LADDER_ARM_LEFT_OUT}" needs_other)
    if(needs_other)
        set_property(TARGET ${suite} PROPERTY EXCLUDE_FROM_ALL ON)
        set_tests_properties(${suite} PROPERTIES DISABLED ON)
    endif()
endfunction()

if(LADDER_BUILD_TESTS)
    enable_testing()
    # The checks of the ARM objects, and the preload every suite needs under qemu-arm to
    # start programs of the build machine (tests/drivers/arm/qemu_spawn_fix.c).
    add_subdirectory(tests/drivers/arm)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E "LD_PRELOAD=${LADDER_ARM_SPAWN_FIX}")
    include(${PROJECT_SOURCE_DIR}/tests/plcsim/PtyPair.cmake)
    add_subdirectory(tests/drivers)
endif()
