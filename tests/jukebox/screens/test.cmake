# The screens' tests write skins (the services' skin fixtures) with JPEG pictures.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)
