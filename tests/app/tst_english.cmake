# The English suites run a second time in Chinese, where they check that no label or button is
# narrower than its Chinese text, and a third time in English at a scale of 125 %, as a desktop
# set to 125 % shows the IDE (Qt scales the whole window, fonts and all). They write pictures
# (through the inspector, not in their own sources): label "picture", so that CI runs them
# again under the other rasterisations of tests/fonts/.
# Each runs every test under both font set-ups: twice the work of one walk, so they get more
# time than a suite's default on a loaded machine.
foreach(_suite tst_english tst_englishcanvas)
    if(TARGET ${_suite})
        get_test_property(${_suite} ENVIRONMENT _env)
        set(_timeout 900)
        set_tests_properties(${_suite} PROPERTIES TIMEOUT ${_timeout})
        set_property(TEST ${_suite} APPEND PROPERTY LABELS picture)
        get_test_property(${_suite} LABELS _labels)
        add_test(NAME ${_suite}_chinese COMMAND ${_suite})
        add_test(NAME ${_suite}_125 COMMAND ${_suite})
        set_tests_properties(${_suite}_chinese PROPERTIES
            ENVIRONMENT "${_env};LADDER_TEST_LANGUAGE=zh" TIMEOUT ${_timeout} LABELS "${_labels}")
        set_tests_properties(${_suite}_125 PROPERTIES
            ENVIRONMENT "${_env};QT_SCALE_FACTOR=1.25" TIMEOUT ${_timeout} LABELS "${_labels}")
    endif()
endforeach()
# The canvas walk opens the PID monitor, which serves the trend program on the machine-wide
# local socket "PIDDataChannel": one suite at a time may hold it.
if(TARGET tst_englishcanvas)
    set_tests_properties(tst_englishcanvas tst_englishcanvas_chinese tst_englishcanvas_125
        PROPERTIES RESOURCE_LOCK PIDDataChannel)
endif()
