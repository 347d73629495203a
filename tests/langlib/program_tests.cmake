# The string-table writer stops the build on texts the program could not use.
set(loc_strings ${CMAKE_SOURCE_DIR}/langlib/strings)
foreach(case
    "backslash_escape|byte 0x5C before 'n'"
    "out_of_range|id 3108 is outside 3000..3107"
    "empty|empty text"
    "unconvertible|a character that BIG5 does not hold")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 message)
  # The writer's message names the reason (it exits 1 with it).
  add_test(NAME langlib.table_refuses_${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:make_string_table>
                   ${CMAKE_BINARY_DIR}/test-output/refused_table.cpp ${loc_strings}/layout.txt
                   ${loc_strings}/english.txt:CP1252 ${loc_strings}/french.txt:CP1252
                   ${CMAKE_SOURCE_DIR}/tests/data/langlib/${name}.txt:BIG5)
  set_tests_properties(langlib.table_refuses_${name} PROPERTIES
                       PASS_REGULAR_EXPRESSION "make_string_table: .*${message}")
endforeach()

# loc_dump prints the three languages of the shipped library.
add_test(NAME langlib.loc_dump
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/loc_dump_check.py $<TARGET_FILE:loc_dump>
                 $<TARGET_FILE:LarkspurLoc>)
