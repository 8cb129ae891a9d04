# The memory suite runs the real IDE on the largest generated project, written by the
# benchmarks' project writer (built with LADDER_BUILD_BENCH; the suite is skipped without it).
if(TARGET tst_ladderide_memory)
    add_dependencies(tst_ladderide_memory ladderide make_example_project)
    if(LADDER_BUILD_BENCH)
        add_dependencies(tst_ladderide_memory make_large_project)
    endif()
    set_tests_properties(tst_ladderide_memory PROPERTIES TIMEOUT 900)
endif()
