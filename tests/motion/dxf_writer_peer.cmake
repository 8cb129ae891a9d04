# The reader suite whose drawings dxflib's own writer makes needs the library itself.
target_include_directories(tst_dxfwriterpeer PRIVATE ${DXFLIB_INCLUDE_DIR})
target_link_libraries(tst_dxfwriterpeer PRIVATE ${DXFLIB_LIBRARY})
