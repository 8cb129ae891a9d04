# The module query runs against the PLC simulator (in process over the USB test backend, and
# over a socat pty).
if(TARGET tst_extensioncheck)
    target_link_libraries(tst_extensioncheck PRIVATE plcsim)
endif()
