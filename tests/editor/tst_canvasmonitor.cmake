# The monitor suite runs a monitor loop against the PLC simulator.
target_link_libraries(tst_canvasmonitor PRIVATE plcsim)
