# ladder_add_qt_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [TIMEOUT <s>])
# Builds one QtTest executable and registers it with CTest. Tests run on the offscreen
# platform; each test makes its own temporary directories (QTemporaryDir).
function(ladder_add_qt_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LADDER_SOURCE_DIR=${PROJECT_SOURCE_DIR};LADDER_BIN_DIR=${CMAKE_BINARY_DIR}/bin;ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;${T_ENV}")
    # Suites that draw or grab pictures carry the label "picture": scripts/run-tests.sh runs
    # them again under other rasterisations of the machine's fonts (tests/fonts/).
    foreach(_src IN LISTS T_SOURCES)
        file(STRINGS ${_src} _pictures REGEX "grab\\(|render\\(|QImage|QPixmap|writePicture|savePicture|artefactDir")
        if(_pictures)
            set_property(TEST ${name} APPEND PROPERTY LABELS picture)
            break()
        endif()
    endforeach()
    # The ARM build keeps only the suites of the drivers it builds (cmake/LadderArm.cmake).
    if(COMMAND ladder_arm_select_suite)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL ladder_arm_select_suite [[${name}]])")
    endif()
endfunction()
