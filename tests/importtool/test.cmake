# The tests build their archives with minizip's writer and serve them with the
# HTTP fixture on 127.0.0.1.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE PkgConfig::MINIZIP)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  LARKSPUR_HTTP_FIXTURE="${CMAKE_SOURCE_DIR}/tests/tools/http_fixture.py")
