# The file suite compares plc.h with the operand library's header, loaded from the bin folder.
if(TARGET tst_macrobuildfiles AND TARGET addrcheck)
    add_dependencies(tst_macrobuildfiles addrcheck)
endif()
# The editor window suite's variable dialog checks addresses with the operand library.
if(TARGET tst_macroedit AND TARGET addrcheck)
    add_dependencies(tst_macroedit addrcheck)
endif()
# The names suite's library and CALLM dialogs use the operand library and its C_Lib sources.
if(TARGET tst_macronames AND TARGET addrcheck)
    add_dependencies(tst_macronames addrcheck)
endif()
# The PID, Modbus and free-port dialog suites check addresses with the operand library.
foreach(_t tst_pideditdlg tst_portdialogs)
    if(TARGET ${_t} AND TARGET addrcheck)
        add_dependencies(${_t} addrcheck)
    endif()
endforeach()
