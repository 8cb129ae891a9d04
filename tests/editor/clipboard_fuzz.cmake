# libFuzzer target for the editor clipboard reader; built only with -DLADDER_BUILD_FUZZ=ON
# (configure with CC=clang CXX=clang++). Never run by CTest.
if(LADDER_BUILD_FUZZ)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/fuzz ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
endif()
