# The operand hint file of the instruction entry, delivered next to the program (its data root).
# ZelInstructionAddr.xml is drawn from the element model by make_instruction_hints; after a
# change of the instructions or their operand labels, write it again and commit it:
#   cmake --build --preset asan --target regenerate_instruction_hints
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/ZelInstructionAddr.xml
    ${CMAKE_BINARY_DIR}/bin/ZelInstructionAddr.xml COPYONLY)
add_executable(make_instruction_hints EXCLUDE_FROM_ALL
    ${CMAKE_CURRENT_SOURCE_DIR}/make_instruction_hints_main.cpp)
target_link_libraries(make_instruction_hints PRIVATE ladderide_core)
add_custom_target(regenerate_instruction_hints
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        $<TARGET_FILE:make_instruction_hints> ${CMAKE_CURRENT_SOURCE_DIR}/ZelInstructionAddr.xml
    VERBATIM)
