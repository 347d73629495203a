# The jukebox tests build their program folders with the skin fixtures of
# the services tests, which make JPEG pictures.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)

# A language library that gives the main window's filter box a text, made as
# the shipped one is from the fixture texts in tests/data/langlib/.
set(filter_text_table ${CMAKE_CURRENT_BINARY_DIR}/FilterTextTable.cpp)
set(filter_text_sources ${CMAKE_SOURCE_DIR}/tests/data/langlib/filter_text_layout.txt
                        ${CMAKE_SOURCE_DIR}/tests/data/langlib/filter_text.txt)
add_custom_command(
  OUTPUT ${filter_text_table}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_string_table> ${filter_text_table}
          ${CMAKE_SOURCE_DIR}/tests/data/langlib/filter_text_layout.txt
          ${CMAKE_SOURCE_DIR}/tests/data/langlib/filter_text.txt:CP1252
  DEPENDS make_string_table ${filter_text_sources}
  VERBATIM)
add_library(loc_filter_text MODULE ${CMAKE_SOURCE_DIR}/langlib/LarkspurLoc.cpp ${filter_text_table})
target_include_directories(loc_filter_text PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(loc_filter_text PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(${LARKSPUR_TEST_TARGET} loc_filter_text)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  LOC_FILTER_TEXT_LIBRARY="$<TARGET_FILE:loc_filter_text>")
# The shop page opens through xdg-open; the tests put a stand-in first on PATH.
add_dependencies(${LARKSPUR_TEST_TARGET} fake_opener)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE FAKE_OPENER="$<TARGET_FILE:fake_opener>")
# The start test puts the shipped language library beside the program.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE langlib)
# The main window is also judged in the skins the build lays out in the program folder.
add_dependencies(${LARKSPUR_TEST_TARGET} larkspur_data)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE SHIPPED_SKINS_DIR="${LARKSPUR_BIN_DIR}/data/skins")
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE SHIPPED_LICENCE="${CMAKE_SOURCE_DIR}/data/Larkspurlic.txt")
