# ladder_add_qt_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [TIMEOUT <s>]
#                    [CASES <label=testfunction:row>...])
# Builds one QtTest executable and registers it with CTest. Tests run on the offscreen
# platform; each test makes its own temporary directories (QTemporaryDir). With CASES the
# executable is registered once per case, as <name>_<label> running only that function and
# data row, so long rows run side by side.
function(ladder_add_qt_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;CASES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set(tests)
    if(T_CASES)
        foreach(case IN LISTS T_CASES)
            string(REPLACE "=" ";" parts "${case}")
            list(GET parts 0 label)
            list(GET parts 1 selection)
            add_test(NAME ${name}_${label} COMMAND ${name} ${selection})
            list(APPEND tests ${name}_${label})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(tests ${name})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${tests} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LADDER_SOURCE_DIR=${PROJECT_SOURCE_DIR};LADDER_BIN_DIR=${CMAKE_BINARY_DIR}/bin;ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;${T_ENV}")
    # Suites that draw or grab pictures carry the label "picture": scripts/run-tests.sh runs
    # them again under other rasterisations of the machine's fonts (tests/fonts/).
    foreach(_src IN LISTS T_SOURCES)
        file(STRINGS ${_src} _pictures REGEX "grab\\(|render\\(|QImage|QPixmap|writePicture|savePicture|artefactDir")
        if(_pictures)
            set_property(TEST ${tests} APPEND PROPERTY LABELS picture)
            break()
        endif()
    endforeach()
    # The ARM build keeps only the suites of the drivers it builds (cmake/LadderArm.cmake).
    if(COMMAND ladder_arm_select_suite)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL ladder_arm_select_suite [[${name}]])")
    endif()
endfunction()

# ladder_check_seed_folder(<target> <seed folder>): stops the configure unless the folder is
# one of those whose files tests/fuzz_seeds.txt lists and tst_fuzzseeds checks
# (tests/<component>/fuzz/seeds, or a folder in it).
function(ladder_check_seed_folder name seeds)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${seeds})
    if(NOT folder MATCHES "^[^/]+/fuzz/seeds(/|$)")
        message(FATAL_ERROR "The seeds of ${name} (${seeds}) must lie in a folder "
                            "tests/<component>/fuzz/seeds, whose files tests/fuzz_seeds.txt lists.")
    endif()
endfunction()

# ladder_add_fuzz_target(<name> SOURCES <files...> [LIBS <targets...>] [SEEDS <dir>] [DICT <file>])
# One libFuzzer target (LADDER_BUILD_FUZZ, clang). SEEDS is the committed seed corpus (in
# tests/<component>/fuzz/seeds, its files listed in tests/fuzz_seeds.txt) and DICT the
# dictionary of the format's keywords. A file <name>.functions beside the calling
# CMakeLists.txt lists the functions the target exists for (one per line, "#" starts a comment),
# which scripts/fuzz.sh requires the seeds to reach. All three are listed in
# <build>/fuzz_targets.txt, which scripts/fuzz.sh reads, and the target joins the custom target
# fuzz_targets.
function(ladder_add_fuzz_target name)
    cmake_parse_arguments(F "" "SEEDS;DICT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    foreach(path IN ITEMS F_SEEDS F_DICT)
        if(${path} AND NOT IS_ABSOLUTE "${${path}}")
            set(${path} ${CMAKE_CURRENT_SOURCE_DIR}/${${path}})
        endif()
    endforeach()
    if(F_SEEDS)
        ladder_check_seed_folder(${name} ${F_SEEDS})
    endif()
    set(functions ${CMAKE_CURRENT_SOURCE_DIR}/${name}.functions)
    if(NOT EXISTS ${functions})
        set(functions "")
    endif()
    set_property(GLOBAL APPEND PROPERTY LADDER_FUZZ_TARGETS
                 "${name}\t${F_SEEDS}\t${F_DICT}\t${functions}")
endfunction()

# Called once after every folder: the list of fuzz targets and the target that builds them all.
function(ladder_fuzz_manifest)
    get_property(entries GLOBAL PROPERTY LADDER_FUZZ_TARGETS)
    set(names)
    set(text "# name<TAB>seed corpus<TAB>dictionary<TAB>function list\n")
    foreach(entry IN LISTS entries)
        string(REPLACE "\t" ";" fields "${entry}")
        list(GET fields 0 name)
        list(APPEND names ${name})
        string(APPEND text "${entry}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${text}" @ONLY)
    add_custom_target(fuzz_targets DEPENDS ${names} addrcheck)
endfunction()
