# Tables of a whole project go to the PLC simulator and back; master elements are parsed by the
# real address library from the bin directory.
if(TARGET tst_modbusproject)
    target_link_libraries(tst_modbusproject PRIVATE plcsim)
    if(TARGET addrcheck)
        add_dependencies(tst_modbusproject addrcheck)
    endif()
endif()
