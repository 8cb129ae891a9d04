# The ezdxf checker: each fixture drawing's built path must trace the drawing as ezdxf sees it.
add_executable(dxf_path_dump ${CMAKE_CURRENT_LIST_DIR}/dxf_path_dump.cpp)
target_link_libraries(dxf_path_dump PRIVATE ladderide_core)
add_test(NAME dxf_path_check
         COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/data/dxf/check_paths.py
                 $<TARGET_FILE:dxf_path_dump>)
set_tests_properties(dxf_path_check PROPERTIES TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
