# The client talks to the HTTP fixture on 127.0.0.1, started by the tests.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/importtool/HttpFixture.cpp)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE
  LARKSPUR_HTTP_FIXTURE="${CMAKE_SOURCE_DIR}/tests/tools/http_fixture.py")
