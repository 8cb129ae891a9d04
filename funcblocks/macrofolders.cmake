# The function-block build works in macro/temp and leaves its image in macro/bin beside the
# program; the build tree lays both out as an installation has them.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin/macro/temp ${CMAKE_BINARY_DIR}/bin/macro/bin)
