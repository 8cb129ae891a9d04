# The Modbus dialogs parse master elements with the real address library from the bin directory;
# their tables go to the PLC simulator and back.
if(TARGET tst_modbusdialogs AND TARGET addrcheck)
    add_dependencies(tst_modbusdialogs addrcheck)
endif()
if(TARGET tst_modbusdialogs)
    target_link_libraries(tst_modbusdialogs PRIVATE plcsim)
endif()
