# The driver of docs/adding.md, "A protocol driver", step 1, as the page writes it: each code
# block of the step that starts with a line "// drivers/<name>/<file>" goes into the build tree
# as that file, <name> read as sampledriver, and tst_addingsample compiles the two with the
# protocol's remaining functions of its own. The configure runs again when the page changes.
set(_page ${PROJECT_SOURCE_DIR}/docs/adding.md)
set(_out ${CMAKE_CURRENT_BINARY_DIR}/addingsample)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_page})
file(READ ${_page} _text)
string(FIND "${_text}" "\n1. `drivers/<name>/<name>.h`" _from)
string(FIND "${_text}" "\n2. `drivers/<name>/<name>_exports.cpp`" _to)
if(_from LESS 0 OR _to LESS _from)
    message(FATAL_ERROR "docs/adding.md has no step 1 of \"A protocol driver\" before step 2, "
                        "whose code tests/drivers/tst_addingsample.cmake compiles")
endif()
math(EXPR _length "${_to} - ${_from}")
string(SUBSTRING "${_text}" ${_from} ${_length} _step)
string(REPLACE "<name>" "sampledriver" _step "${_step}")
# One list element a line: the characters a CMake list reads stand in as words meanwhile.
string(REPLACE "\\" "@sample_backslash@" _step "${_step}")
string(REPLACE ";" "@sample_semicolon@" _step "${_step}")
string(REPLACE "[" "@sample_open@" _step "${_step}")
string(REPLACE "]" "@sample_close@" _step "${_step}")
string(REPLACE "\n" ";" _lines "${_step}")

# A block is the list item's code (seven spaces in) up to the next line of the item's text.
function(_sample_write file code)
    string(REPLACE "@sample_backslash@" "\\" code "${code}")
    string(REPLACE "@sample_semicolon@" ";" code "${code}")
    string(REPLACE "@sample_open@" "[" code "${code}")
    string(REPLACE "@sample_close@" "]" code "${code}")
    string(REGEX REPLACE "\n+$" "\n" code "${code}")
    file(CONFIGURE OUTPUT ${_out}/${file} CONTENT "${code}" @ONLY)
endfunction()
set(_file "")
set(_files)
foreach(_line IN LISTS _lines)
    if(_line MATCHES "^       // drivers/sampledriver/([^ ]+)$")
        if(_file)
            _sample_write(${_file} "${_code}")
        endif()
        set(_file ${CMAKE_MATCH_1})
        list(APPEND _files ${_file})
        set(_code "")
    elseif(_file AND _line MATCHES "^       (.*)$")
        string(APPEND _code "${CMAKE_MATCH_1}\n")
    elseif(_file AND _line STREQUAL "")
        string(APPEND _code "\n")
    elseif(_file)
        _sample_write(${_file} "${_code}")
        set(_file "")
    endif()
endforeach()
if(_file)
    _sample_write(${_file} "${_code}")
endif()
if(NOT "sampledriver.h" IN_LIST _files OR NOT "sampledriver.cpp" IN_LIST _files)
    message(FATAL_ERROR "docs/adding.md, \"A protocol driver\", step 1 shows no blocks "
                        "\"// drivers/<name>/<name>.h\" and \"// drivers/<name>/<name>.cpp\", "
                        "whose code tests/drivers/tst_addingsample.cmake compiles")
endif()

# The suite includes the page's .cpp, so the protocol's functions it declares in its file
# are defined in the same unit.
ladder_add_qt_test(tst_addingsample SOURCES tst_addingsample.cpp ${_out}/sampledriver.h
                   LIBS plcdriver_framework)
target_include_directories(tst_addingsample PRIVATE ${_out} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
