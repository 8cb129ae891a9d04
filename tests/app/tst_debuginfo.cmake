# The debug readers run the real programs of the bin directory.
if(TARGET tst_debuginfo)
    add_dependencies(tst_debuginfo ladderide plcdefs addrcheck)
    set_tests_properties(tst_debuginfo PROPERTIES TIMEOUT 600)
endif()
