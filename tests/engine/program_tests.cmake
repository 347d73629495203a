# The engine's MIDI reader must agree with midicsv, an independent reader, on
# every fixture: the same events, ticks and data.
find_program(LARKSPUR_TEST_PYTHON3 python3 REQUIRED)
add_test(NAME engine.midicsv_crosscheck
         COMMAND ${LARKSPUR_TEST_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/midicsv_crosscheck.py
                 $<TARGET_FILE:midi_dump> ${CMAKE_SOURCE_DIR}/tests/data/midi)

# The catalogue as the programs use it, through catalogue_tool.
add_test(NAME engine.catalogue_tool
         COMMAND ${LARKSPUR_TEST_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/catalogue_tool_test.py
                 $<TARGET_FILE:catalogue_tool> ${CMAKE_SOURCE_DIR}/tests/data/midi)
