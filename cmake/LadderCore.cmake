# ladder_core_folder(): adds every source of the calling folder (not its subfolders) to the IDE
# library. Files named *_main.cpp are program entry points and are left to their own targets.
function(ladder_core_folder)
    file(GLOB _src CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER _src EXCLUDE REGEX "_main\\.cpp$")
    target_sources(ladderide_core PRIVATE ${_src})
endfunction()

# The moc step of the IDE library reruns only when a file it already scanned, or a file CMake
# read in the top directory, changes: a Q_OBJECT header that appeared since the last build (a
# merge, a new class) found by the globs above was left out of it until a clean build. The
# library's file list, written where the top directory reads it and only when it differs,
# makes such a change rerun the step.
function(ladder_core_list_sources)
    get_target_property(_src ladderide_core SOURCES)
    string(JOIN "\n# " _text ${_src})
    set(_list ${CMAKE_BINARY_DIR}/ladderide_core_sources.cmake)
    file(CONFIGURE OUTPUT ${_list} CONTENT "# ${_text}\n" @ONLY)
    include(${_list})
endfunction()
cmake_language(DEFER CALL ladder_core_list_sources)

# ladder_test_folder(): one QtTest executable per tst_*.cpp of the calling folder, linked to
# the IDE library and the shared test fixtures (tests/support); a folder needing more adds
# *.cmake files beside them, included here.
function(ladder_test_folder)
    file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(t IN LISTS _tests)
        get_filename_component(_name ${t} NAME_WE)
        set(_libs ladderide_core)
        if(TARGET ladder_test_support)
            list(APPEND _libs ladder_test_support)
        endif()
        ladder_add_qt_test(${_name} SOURCES ${t} LIBS ${_libs})
    endforeach()
    file(GLOB _extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
    foreach(f IN LISTS _extra)
        include(${f})
    endforeach()
endfunction()
