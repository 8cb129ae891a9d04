# The monitor suite runs a monitor loop against the PLC simulator.
target_link_libraries(tst_canvasmonitor PRIVATE plcsim)
# Its PID monitor serves the trend program on the machine-wide local socket "PIDDataChannel".
set_tests_properties(tst_canvasmonitor PROPERTIES RESOURCE_LOCK PIDDataChannel)
