# The comment table suite parses operand texts with the real address library from the bin directory.
if(TARGET tst_elemcommenttable AND TARGET addrcheck)
    add_dependencies(tst_elemcommenttable addrcheck)
endif()
