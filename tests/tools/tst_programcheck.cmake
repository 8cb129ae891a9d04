# The usage list and the check parse operands with the real address library from the bin directory.
if(TARGET tst_programcheck AND TARGET addrcheck)
    add_dependencies(tst_programcheck addrcheck)
endif()
