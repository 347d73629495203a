# The screen helpers tested here (fonts, colours, folders) are the services'.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE services)
