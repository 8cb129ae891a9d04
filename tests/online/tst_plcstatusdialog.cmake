# The PLC status dialog and the password prompt against the PLC simulator (USB test backend,
# socat pty, in-process serial port); the main window binds the real address library.
if(TARGET tst_plcstatusdialog)
    target_link_libraries(tst_plcstatusdialog PRIVATE plcsim)
    if(TARGET addrcheck)
        add_dependencies(tst_plcstatusdialog addrcheck)
    endif()
endif()
