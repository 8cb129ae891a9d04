# The PLC check runs against the PLC simulator and parses with the real address library.
if(TARGET tst_plccheck)
    target_link_libraries(tst_plccheck PRIVATE plcsim)
    if(TARGET addrcheck)
        add_dependencies(tst_plccheck addrcheck)
    endif()
endif()
