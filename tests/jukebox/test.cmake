# The jukebox tests build their program folders with the skin fixtures of
# the services tests, which make JPEG pictures.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)

# The shop page opens through xdg-open; the tests put a stand-in first on PATH.
add_dependencies(${LARKSPUR_TEST_TARGET} fake_opener)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE FAKE_OPENER="$<TARGET_FILE:fake_opener>")
