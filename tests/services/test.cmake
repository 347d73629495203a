# The skin tests make JPEG pictures to load.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)
# The monitor chooser's test speaks the shipped language library.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE langlib)
