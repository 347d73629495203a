# The gallery test pictures the form the ui_gallery tool shows.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE ui_gallery_form)
