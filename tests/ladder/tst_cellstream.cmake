# The cell stream test parses operand texts with the real address library from the bin directory.
if(TARGET tst_cellstream AND TARGET addrcheck)
    add_dependencies(tst_cellstream addrcheck)
endif()
