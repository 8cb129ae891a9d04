# The Modbus dialogs parse master elements with the real address library from the bin directory.
if(TARGET tst_modbusdialogs AND TARGET addrcheck)
    add_dependencies(tst_modbusdialogs addrcheck)
endif()
