# ptypair: a socat pty pair, a real serial line for the link suites and the serial drivers'
# peers. Included by tests/CMakeLists.txt and by the ARM build (cmake/LadderArm.cmake).
add_library(ptypair STATIC ${CMAKE_CURRENT_LIST_DIR}/PtyPair.h ${CMAKE_CURRENT_LIST_DIR}/PtyPair.cpp)
target_include_directories(ptypair PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ptypair PUBLIC Qt6::Core)
