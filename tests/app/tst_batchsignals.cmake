# Runs the real programs of the bin directory.
if(TARGET tst_batchsignals)
    add_dependencies(tst_batchsignals ladderide make_example_project)
    set_tests_properties(tst_batchsignals PROPERTIES TIMEOUT 600)
endif()
