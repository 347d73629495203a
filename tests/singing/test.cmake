# The stage tests draw their photos and marker pictures with the stage tools.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE stage_pictures)
# The singing screen's look is checked with the shipped image set "common",
# which the build lays out in the program folder.
add_dependencies(${LARKSPUR_TEST_TARGET} larkspur_data)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  SHIPPED_COMMON_SET="${LARKSPUR_BIN_DIR}/data/plugins/common.skin"
  SHIPPED_SKINS="${LARKSPUR_BIN_DIR}/data/skins")
