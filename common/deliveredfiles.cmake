# The model memory configuration is delivered next to the program (its data root).
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config.ini ${CMAKE_BINARY_DIR}/bin/config.ini COPYONLY)
