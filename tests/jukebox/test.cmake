# The jukebox tests build their program folders with the skin fixtures of
# the services tests, which make JPEG pictures.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)
# The start test puts the shipped language library beside the program.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE langlib)
