# LKSNetImport end to end: the real program, headless, against the HTTP
# fixture on 127.0.0.1.
find_program(LARKSPUR_PYTHON3 python3 REQUIRED)
add_test(NAME importtool.program_imports_from_fixture
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/import_program_check.py
                 $<TARGET_FILE:LKSNetImport> ${CMAKE_SOURCE_DIR}/tests/tools/http_fixture.py
                 $<TARGET_FILE:catalogue_tool>)
set_tests_properties(importtool.program_imports_from_fixture PROPERTIES TIMEOUT 120)
