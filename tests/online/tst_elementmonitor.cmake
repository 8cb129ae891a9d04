# The element monitor runs against the PLC simulator and parses with the real address library.
if(TARGET tst_elementmonitor)
    target_link_libraries(tst_elementmonitor PRIVATE plcsim)
    if(TARGET addrcheck)
        add_dependencies(tst_elementmonitor addrcheck)
    endif()
endif()
