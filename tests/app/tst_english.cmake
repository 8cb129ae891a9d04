# The English suites run a second time in Chinese, where they check that no label or button is
# narrower than its Chinese text.
foreach(_suite tst_english tst_englishcanvas)
    if(TARGET ${_suite})
        add_test(NAME ${_suite}_chinese COMMAND ${_suite})
        get_test_property(${_suite} ENVIRONMENT _env)
        get_test_property(${_suite} TIMEOUT _timeout)
        set_tests_properties(${_suite}_chinese PROPERTIES
            ENVIRONMENT "${_env};LADDER_TEST_LANGUAGE=zh" TIMEOUT ${_timeout})
    endif()
endforeach()
