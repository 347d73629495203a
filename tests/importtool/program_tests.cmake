# LKSNetImport end to end: the real program, headless, against the HTTP
# fixture on 127.0.0.1.
find_program(LARKSPUR_PYTHON3 python3 REQUIRED)
add_test(NAME importtool.program_imports_from_fixture
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/import_program_check.py
                 $<TARGET_FILE:LKSNetImport> ${CMAKE_SOURCE_DIR}/tests/tools/http_fixture.py
                 $<TARGET_FILE:catalogue_tool>)
set_tests_properties(importtool.program_imports_from_fixture PROPERTIES TIMEOUT 120)

# SIGTERM closes the shown dialog through the main loop; the program ends with 0.
add_test(NAME importtool.program_closes_on_sigterm
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/import_signal_close_check.py
                 $<TARGET_FILE:LKSNetImport>)
set_tests_properties(importtool.program_closes_on_sigterm PROPERTIES TIMEOUT 60)

# The dialog as an ordinary desktop window under a private Xvfb: its own X
# window with title and size, its box a transient second one, the window
# manager's close refused while the box is up. Debian's interpreter has Pillow.
find_program(LARKSPUR_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME importtool.dialog_desktop_windows_x11
         COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/import_desktop_x11.py
                 $<TARGET_FILE:LKSNetImport> $<TARGET_FILE:x11_windows>)
set_tests_properties(importtool.dialog_desktop_windows_x11 PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)
