# Tests of the shipped data. They read what the build laid out in the program folder.
set(larkspur_data_python ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 LARKSPUR_BIN_DIR=${LARKSPUR_BIN_DIR}
                         ${LARKSPUR_PYTHON3})

# Every file the programs read, of the right size and form; contact sheets for people.
add_test(NAME data.manifest
         COMMAND ${larkspur_data_python} ${CMAKE_CURRENT_SOURCE_DIR}/check_data.py
                 --bin ${LARKSPUR_BIN_DIR} --source ${CMAKE_SOURCE_DIR}
                 --sheet ${LARKSPUR_TEST_OUTPUT_DIR}/data)
# The pack writer, the keying and the manifest check itself.
add_test(NAME data.generator
         COMMAND ${larkspur_data_python} -m unittest discover -s tests -t .
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
# A second run of the generator gives the same bytes.
add_test(NAME data.reproducible
         COMMAND ${larkspur_data_python} -m unittest tests.reproducible
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
# The program reads the packs and pictures as the generator wrote them: the engine's
# block reader, the graphics layer's bitmap and JPEG readers and the ini reader.
add_test(NAME data.program_reads
         COMMAND ${CMAKE_COMMAND} -E env LARKSPUR_PACK_READER=$<TARGET_FILE:skin_pack_read>
                 ${larkspur_data_python} -m unittest tests.engine_agrees
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
