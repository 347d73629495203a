# Other processes these tests start: a second instance of a program, and the
# stand-in for xdg-open.
add_dependencies(${LARKSPUR_TEST_TARGET} instance_probe fake_opener)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  INSTANCE_PROBE="$<TARGET_FILE:instance_probe>"
  FAKE_OPENER="$<TARGET_FILE:fake_opener>"
  LARKSPUR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The version the program reports is the project's.
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE LARKSPUR_PROJECT_VERSION="${PROJECT_VERSION}")
