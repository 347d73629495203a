# The text source loads the shipped language library and test-built ones
# that lack a part.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE langlib)
add_dependencies(${LARKSPUR_TEST_TARGET} loc_stub_full loc_stub_no_update2 loc_stub_no_descriptor loc_stub_no_strings loc_stub_no_keybase
                 loc_stub_gaps loc_stub_huge_languages loc_stub_huge_components)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  LOC_STUB_FULL="$<TARGET_FILE:loc_stub_full>"
  LOC_STUB_NO_UPDATE2="$<TARGET_FILE:loc_stub_no_update2>"
  LOC_STUB_NO_DESCRIPTOR="$<TARGET_FILE:loc_stub_no_descriptor>"
  LOC_STUB_NO_STRINGS="$<TARGET_FILE:loc_stub_no_strings>"
  LOC_STUB_NO_KEYBASE="$<TARGET_FILE:loc_stub_no_keybase>"
  LOC_STUB_GAPS="$<TARGET_FILE:loc_stub_gaps>"
  LOC_STUB_HUGE_LANGUAGES="$<TARGET_FILE:loc_stub_huge_languages>"
  LOC_STUB_HUGE_COMPONENTS="$<TARGET_FILE:loc_stub_huge_components>")
