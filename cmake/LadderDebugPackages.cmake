# With split DWARF a program keeps its line tables and refers to the rest of its debug
# information in the .dwo files beside the build's objects, by their place in the build tree: a
# copy of the program away from the tree (an installed one) has no arguments or locals in gdb. The
# release build therefore packs each delivered program's and shared library's .dwo files into
# one <file>.dwp beside it after every link (dwp from binutils); gdb reads it from there, and
# an installer copies it with the file.

find_program(LADDER_DWP NAMES dwp DOC "binutils' DWARF packager (packs split DWARF files)")

# ladder_package_debug_info(<target>...): after each link of <target>, its .dwo files are
# packed into $<TARGET_FILE>.dwp (nothing more when the build has no split DWARF). Called in
# the folder that makes <target>, for every delivered program and shared library.
function(ladder_package_debug_info)
    foreach(target IN LISTS ARGN)
        set_property(TARGET ${target} PROPERTY LADDER_DEBUG_PACKAGE ON)
        if(NOT LADDER_SPLIT_DWARF)
            continue()
        endif()
        if(NOT LADDER_DWP)
            message(FATAL_ERROR "dwp (binutils) not found: the release build packs the debug "
                                "information of the programs with it")
        endif()
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${LADDER_DWP} -e $<TARGET_FILE:${target}> -o $<TARGET_FILE:${target}>.dwp
            # The .dwo names are relative to the folder the compiler ran in.
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
            COMMENT "Packing the debug information of $<TARGET_FILE_NAME:${target}>"
            VERBATIM)
    endforeach()
endfunction()

# The programs and shared libraries the build makes in the folders under DIR, the suites' and
# benchmarks' own folders (tests/, bench/) and the maintainers' tools (EXCLUDE_FROM_ALL) left
# out: what is delivered.
function(_ladder_delivered_targets dir out)
    set(found)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(tool ${target} EXCLUDE_FROM_ALL)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT tool)
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        if(NOT sub MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
            _ladder_delivered_targets(${sub} more)
            list(APPEND found ${more})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Once the whole tree is read: a delivered program or library whose folder does not pack its
# debug information stops the configure, in every build.
function(ladder_check_debug_packages)
    _ladder_delivered_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(packed ${target} LADDER_DEBUG_PACKAGE)
        if(NOT packed)
            get_target_property(folder ${target} SOURCE_DIR)
            message(FATAL_ERROR "${target} (${folder}): a delivered program or shared library "
                                "needs ladder_package_debug_info(${target}) after it is made, so "
                                "the release build packs its debug information beside it")
        endif()
    endforeach()
endfunction()
