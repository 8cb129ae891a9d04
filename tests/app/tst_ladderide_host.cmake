# The host harness runs the real programs of the bin directory.
if(TARGET tst_ladderide_host)
    add_dependencies(tst_ladderide_host ladderide make_example_project)
    set_tests_properties(tst_ladderide_host PROPERTIES TIMEOUT 900)
endif()
