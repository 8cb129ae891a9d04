# The debug readers run the real programs of the bin directory, and the example's batch
# compile under valgrind (several minutes).
if(TARGET tst_debuginfo)
    add_dependencies(tst_debuginfo ladderide plcdefs addrcheck)
    if("addrcheck" IN_LIST LADDER_COMPONENTS) # the example's writer is made after the suites
        add_dependencies(tst_debuginfo make_example_project)
    endif()
    set_tests_properties(tst_debuginfo PROPERTIES TIMEOUT 1200)
endif()
