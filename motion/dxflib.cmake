# DXF drawings are read with dxflib (libdxflib-dev); its headers stay inside motion/.
find_path(DXFLIB_INCLUDE_DIR dxflib/dl_dxf.h REQUIRED)
find_library(DXFLIB_LIBRARY dxflib REQUIRED)
target_include_directories(ladderide_core PRIVATE ${DXFLIB_INCLUDE_DIR})
target_link_libraries(ladderide_core PRIVATE ${DXFLIB_LIBRARY})
