# The project-level dialog suite parses operands with the real address library from the bin directory.
if(TARGET tst_commentinitproject AND TARGET addrcheck)
    add_dependencies(tst_commentinitproject addrcheck)
endif()
