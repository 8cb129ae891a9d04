# The comment dialog lists names parsed by the real address library from the bin directory.
if(TARGET tst_toolforms AND TARGET addrcheck)
    add_dependencies(tst_toolforms addrcheck)
endif()
# The find and replace suite parses operands with the real address library from the bin directory.
if(TARGET tst_operandfind AND TARGET addrcheck)
    add_dependencies(tst_operandfind addrcheck)
endif()
