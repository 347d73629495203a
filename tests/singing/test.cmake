# The stage tests draw their photos and marker pictures with the stage tools.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE stage_pictures)
