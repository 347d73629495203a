# The skin tests make JPEG pictures to load.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)
