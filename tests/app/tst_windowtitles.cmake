# The window-title suite runs on two screens of the offscreen platform (its configuration file
# gives the screen's size): a small laptop's 800 x 600 and a common desktop's 1366 x 768.
if(TARGET tst_windowtitles)
    get_test_property(tst_windowtitles ENVIRONMENT _env)
    add_test(NAME tst_windowtitles_1366 COMMAND tst_windowtitles)
    foreach(_run IN ITEMS "tst_windowtitles;800x600" "tst_windowtitles_1366;1366x768")
        list(GET _run 0 _name)
        list(GET _run 1 _screen)
        set_tests_properties(${_name} PROPERTIES LABELS picture ENVIRONMENT
            "${_env};QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screens/${_screen}.json;LADDER_TEST_SCREEN=${_screen}")
    endforeach()
endif()
