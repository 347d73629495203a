# The input scripts of tests/data/ui run from copies under test-output/: a
# script that fails saves the screen beside itself (NAME.script.fail.png), and
# pictures never go into the source tree.
set(LARKSPUR_TEST_SCRIPTS ${LARKSPUR_TEST_OUTPUT_DIR}/scripts)
file(GLOB larkspur_ui_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/ui/*.script)
foreach(script IN LISTS larkspur_ui_scripts)
  get_filename_component(name ${script} NAME)
  configure_file(${script} ${LARKSPUR_TEST_SCRIPTS}/${name} COPYONLY)
endforeach()

# The playing tool end to end, with the recording device of the environment.
add_test(NAME tools.midi_play_records
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/midi_play_check.sh $<TARGET_FILE:midi_play>
                 ${CMAKE_SOURCE_DIR}/tests/data/midi/karaoke.kar)

# voice_analyse on generated tones: every frame's strongest bin is the tone.
find_program(LARKSPUR_PYTHON3 python3 REQUIRED)
add_test(NAME tools.voice_analyse_tones
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/voice_analyse_check.py $<TARGET_FILE:voice_analyse>)

# The window system's demo, driven headless by an input script; it prints
# what the script did to it when it ends.
add_test(NAME tools.ui_demo_headless_script
         COMMAND ${CMAKE_COMMAND} -E env LARKSPUR_HEADLESS=1
                 LARKSPUR_INPUT_SCRIPT=${LARKSPUR_TEST_SCRIPTS}/demo.script
                 $<TARGET_FILE:ui_demo>
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(tools.ui_demo_headless_script PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "ui_demo: clicks=2 switch=on first=hello second=world right=1 dialog=1")

# The control gallery driven headless by an input script, with the home folder
# at tests/data so that the folder it picks is the same everywhere.
add_test(NAME tools.ui_gallery_headless_script
         COMMAND ${CMAKE_COMMAND} -E env LARKSPUR_HEADLESS=1 LARKSPUR_MONITORS=800x600
                 LARKSPUR_INPUT_SCRIPT=${LARKSPUR_TEST_SCRIPTS}/gallery.script
                 HOME=${CMAKE_SOURCE_DIR}/tests/data
                 $<TARGET_FILE:ui_gallery>
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(tools.ui_gallery_headless_script PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "ui_gallery: edit=Summer song list=2 combo=2 check=1 menu=Singer tree=[^ ]*/tests/data/ui\n")

# The same demo on the X11 presenter under Xvfb, switched to 800x600: the X
# window must show the virtual screen full screen, scaled, with black bars.
# Debian's interpreter has Pillow (python3-pil); a python3 earlier on PATH may not.
find_program(LARKSPUR_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME tools.ui_demo_x11_under_xvfb
         COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/ui_demo_x11.py $<TARGET_FILE:ui_demo>
                 ${LARKSPUR_TEST_SCRIPTS}/x11.script ${CMAKE_BINARY_DIR})
# xvfb-run takes turns with the other test that uses it (the display number it picks).
set_tests_properties(tools.ui_demo_x11_under_xvfb PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb_run)

# The same demo on the X11 presenter under a private Xvfb, not switched: its
# round window is an X window with the round window's shape.
add_test(NAME tools.ui_demo_shaped_window_x11
         COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/ui_demo_shape_x11.py $<TARGET_FILE:ui_demo>
                 $<TARGET_FILE:x11_windows>)
set_tests_properties(tools.ui_demo_shaped_window_x11 PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)

# The gallery on the X11 presenter under a private Xvfb, with xclip as a second
# X client: a copy reaches it through the CLIPBOARD selection as UTF-8, and
# what it then owns pastes back into the gallery.
add_test(NAME tools.ui_gallery_x11_clipboard
         COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/gallery/ui_gallery_clipboard.py
                 $<TARGET_FILE:ui_gallery> ${LARKSPUR_TEST_SCRIPTS}/gallery_x11_clipboard.script
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(tools.ui_gallery_x11_clipboard PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)

# The shipped default skin opened through the program's skin pack: a pack with
# its main picture, its index, and its skin.ini read back by name.
add_test(NAME tools.skin_pack_read_open
         COMMAND skin_pack_read --open ${LARKSPUR_BIN_DIR} default --get SKIN.INI
                 ${LARKSPUR_TEST_OUTPUT_DIR}/default-skin.ini)
set_tests_properties(tools.skin_pack_read_open PROPERTIES
  PASS_REGULAR_EXPRESSION "^probe\t2\nopen\t1\nstate\t1\nmain\t[1-9][0-9]*\n(index\t[0-9]+\t[0-9]+\t[^\n]+\n)+get\t[1-9][0-9]*\n$")

# folder_walk ends on a tree whose links loop, each folder listed once.
add_test(NAME tools.folder_walk_link_loops
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/folder_walk_check.sh $<TARGET_FILE:folder_walk>)
set_tests_properties(tools.folder_walk_link_loops PROPERTIES TIMEOUT 60)

# The skinned controls pictured in their states; the scripted press on the
# face clicks with its sound before OnMouseUp, and a press that slides off
# ends with OnMouseUp alone. The pictures stay in the test output folder.
add_test(NAME tools.skinctl_render
         COMMAND skinctl_render ${LARKSPUR_TEST_OUTPUT_DIR}/skinctl)
set_tests_properties(tools.skinctl_render PROPERTIES TIMEOUT 120
  PASS_REGULAR_EXPRESSION "event button 5 paint\nevent button 5 sound Click\nevent button 5 click\nevent button 5 up\n.*event button 7 hover-\nevent button 7 paint\nevent button 8 up\n.*event region 1 move 690,50\n")

# A start-up on two monitors that both qualify: the skinned chooser (shipped
# default skin) asks, the second line is picked, both screens go to the second
# monitor's origin switched to 800x600, the skinned message box answers OK to
# Enter, and the exit gives both monitors their modes back.
add_test(NAME tools.display_setup_two_monitors
         COMMAND ${CMAKE_COMMAND} -E env LARKSPUR_HEADLESS=1 "LARKSPUR_MONITORS=1024x768 ; 1280x1024"
                 LARKSPUR_INPUT_SCRIPT=${LARKSPUR_TEST_SCRIPTS}/display_setup.script
                 $<TARGET_FILE:display_setup> ${LARKSPUR_BIN_DIR} default --message
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# The script's "ok N COMMAND" lines on standard error come between the lines.
set(ok "(ok [^\n]*\n)*")
set_tests_properties(tools.display_setup_two_monitors PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "^${ok}chosen 1 1024 0 1\nmode DISPLAY1 1024x768x32\nmode DISPLAY2 800x600x32\nscreen TfrmStartScreen 1024 0 800 600\nscreen TfrmScreen 1024 0 800 600\n${ok}message 1\n${ok}restored DISPLAY1 1024x768x32\nrestored DISPLAY2 1280x1024x32\n$")

# sing_offline on a slow song it sings with tones made from its own melody:
# in tune it scores, a tritone off and silent it does not, and every run
# prints the same bytes, across the 32-bit wrap of the tick counter too.
foreach(case in_tune tritone silence repeatable bad_input)
  add_test(NAME tools.sing_offline_${case}
           COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/sing_offline_check.py $<TARGET_FILE:sing_offline> ${case})
  set_tests_properties(tools.sing_offline_${case} PROPERTIES TIMEOUT 300 ENVIRONMENT "LARKSPUR_HEADLESS=1")
endforeach()
# A karaoke song of lines sung back to back, with the analysis keys the
# program ships: in tune it hits at least 90 % of its notes, a tritone off
# at most 10 %.
foreach(case karaoke_in_tune karaoke_tritone)
  add_test(NAME tools.sing_offline_${case}
           COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/sing_offline_check.py $<TARGET_FILE:sing_offline> ${case}
                   ${CMAKE_SOURCE_DIR}/data/Larkspur.ini)
  set_tests_properties(tools.sing_offline_${case} PROPERTIES TIMEOUT 300 ENVIRONMENT "LARKSPUR_HEADLESS=1")
endforeach()
# A singing voice (tests/tools/singoffline/SungVoice.h) on six songs, scored
# with the shipped keys: in tune at every level from -14 to -50 dBFS, 30
# cents and a semitone flat, each hits at least 90 % of every song's notes;
# a tritone off at most 5 %, noise, whispering and silence at most 2 %. And
# the singer sings at the levels asked for.
set(sung_voice_cases levels noise breath silence)
foreach(voice male female)
  foreach(level 14 20 30 40 50)
    list(APPEND sung_voice_cases in_tune_${voice}_${level})
  endforeach()
  list(APPEND sung_voice_cases flat30_${voice} flat_semitone_${voice} tritone_${voice})
endforeach()
foreach(case IN LISTS sung_voice_cases)
  add_test(NAME tools.sung_voice_${case}
           COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/sung_voice_check.py $<TARGET_FILE:sing_offline>
                   $<TARGET_FILE:sung_voice> ${case} ${CMAKE_SOURCE_DIR}/data/Larkspur.ini)
  set_tests_properties(tools.sung_voice_${case} PROPERTIES TIMEOUT 300 ENVIRONMENT "LARKSPUR_HEADLESS=1")
endforeach()

# The pictures the programs draw, every screen in both shipped skins
# (tests/tools/screen_check.py): no key colour, text that reads, labels that
# hold their texts. Pictures, listings and the report in test-output/screens/.
# Its judgement of one screen, on small pictures and listings of its own.
add_test(NAME tools.screen_check_judge
         COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
                 ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/screen_check_test.py)
if(TARGET Larkspur)
  add_test(NAME tools.screen_check
           COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/screen_check.py --build ${CMAKE_BINARY_DIR})
  set_tests_properties(tools.screen_check PROPERTIES TIMEOUT 600)
endif()

# The whole program end to end (tests/tools/larkspur_e2e.py): the import tool,
# then Larkspur twice driven by its scripts, with a second instance meanwhile;
# headless, and on the X11 presenter under a private Xvfb with a picture of
# every screen in test-output/e2e/. Both start the same single-instance
# marker, so they never run at once.
if(TARGET Larkspur)
  add_test(NAME tools.larkspur_e2e_headless
           COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/larkspur_e2e.py --build ${CMAKE_BINARY_DIR})
  add_test(NAME tools.larkspur_e2e_x11
           COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/larkspur_e2e.py --xvfb
                   --build ${CMAKE_BINARY_DIR})
  set_tests_properties(tools.larkspur_e2e_headless tools.larkspur_e2e_x11 PROPERTIES
    TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK larkspur_instance_marker)
endif()
