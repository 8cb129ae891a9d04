# The host-link suites that answer boxes use the scripted prompt service of tests/support.
foreach(_t tst_helptopic tst_localpeerlink)
    if(TARGET ${_t})
        target_include_directories(${_t} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    endif()
endforeach()
