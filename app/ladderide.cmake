# ladderide: the IDE program (host link, batch mode). libaddrcheck.so lies beside it.
add_executable(ladderide ${CMAKE_CURRENT_SOURCE_DIR}/ladderide_main.cpp)
target_link_libraries(ladderide PRIVATE ladderide_core)
ladder_package_debug_info(ladderide)
if(TARGET addrcheck)
    add_dependencies(ladderide addrcheck)
endif()
