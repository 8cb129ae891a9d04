# Suites that parse operand texts bind the real address library from the bin directory.
foreach(_t tst_monitorsection tst_monitoradd)
    if(TARGET ${_t} AND TARGET addrcheck)
        add_dependencies(${_t} addrcheck)
    endif()
endforeach()
