# The loader's tests load a test-built language library; the process tests
# start the fake opener.
add_dependencies(${LARKSPUR_TEST_TARGET} loc_stub_full loc_stub_no_strings fake_opener)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  LOC_STUB_FULL="$<TARGET_FILE:loc_stub_full>"
  LOC_STUB_NO_STRINGS="$<TARGET_FILE:loc_stub_no_strings>"
  FAKE_OPENER="$<TARGET_FILE:fake_opener>")
