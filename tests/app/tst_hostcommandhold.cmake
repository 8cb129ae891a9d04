# Several hundred rows, each opening a project and a dialog: longer than the default bound.
if(TARGET tst_hostcommandhold)
    set_tests_properties(tst_hostcommandhold PROPERTIES TIMEOUT 1200)
endif()
