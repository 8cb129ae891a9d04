# The monitor dialogs run a monitor loop against the PLC simulator and feed the trend program's
# stand-in, built as pidwatch.exe; the suite copies it into its data root.
if(TARGET tst_monitordialogs)
    add_executable(pidwatch_peer pidwatch_peer.cpp)
    target_link_libraries(pidwatch_peer PRIVATE Qt6::Core Qt6::Network)
    set_target_properties(pidwatch_peer PROPERTIES OUTPUT_NAME pidwatch.exe
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/pidwatch)
    add_dependencies(tst_monitordialogs pidwatch_peer)
    target_link_libraries(tst_monitordialogs PRIVATE plcsim)
    target_compile_definitions(tst_monitordialogs PRIVATE
        PIDWATCH_PEER="$<TARGET_FILE:pidwatch_peer>")
    # The trend program's local socket "PIDDataChannel" is machine-wide: one suite at a time.
    set_tests_properties(tst_monitordialogs PROPERTIES RESOURCE_LOCK PIDDataChannel)
    if(TARGET addrcheck)
        add_dependencies(tst_monitordialogs addrcheck)
    endif()
endif()
