# The peer suite checks with a plain xcb client that its X server serves before Qt connects.
if(TARGET tst_clipboardpeer)
    target_link_libraries(tst_clipboardpeer PRIVATE xcb)
endif()
