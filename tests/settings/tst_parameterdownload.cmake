# The edited parameters downloaded over a socat pty to the PLC simulator.
if(TARGET tst_parameterdownload AND TARGET plcsim)
    target_link_libraries(tst_parameterdownload PRIVATE plcsim)
endif()
