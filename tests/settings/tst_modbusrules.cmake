# The Modbus entry rules parse master elements with the real address library from the bin directory.
if(TARGET tst_modbusrules AND TARGET addrcheck)
    add_dependencies(tst_modbusrules addrcheck)
endif()
