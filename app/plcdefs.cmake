# plcdefs: prints the PLC definition tables and each model's memory configuration read from
# config.ini in the data root (the program's directory unless --data-root is given).
add_executable(plcdefs ${CMAKE_CURRENT_SOURCE_DIR}/plcdefs_main.cpp)
target_link_libraries(plcdefs PRIVATE ladderide_core)
ladder_package_debug_info(plcdefs)
