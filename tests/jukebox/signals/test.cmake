# The ending signals end a whole program in the test: a program of their own,
# with the main window's fixture.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/jukebox/JukeboxFixture.cpp
                                               ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)
