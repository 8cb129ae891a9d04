# The comment entry suite parses operands with the real address library from the bin directory.
if(TARGET tst_elemnoteeditdlg AND TARGET addrcheck)
    add_dependencies(tst_elemnoteeditdlg addrcheck)
endif()
