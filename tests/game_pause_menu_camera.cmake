# The camera settings from a pad in live play: a seeded exhibition whose home
# side the pad plays. START pauses, two ups reach "Camera Settings" (up from
# the first item wraps to "Quit Game", then the camera item) and CROSS opens
# the screen on the camera in use, "High". R1 moves to "Iso": the paused
# game is shown through it at once. TRIANGLE goes back to the pause menu and
# TRIANGLE again resumes play, which goes on through "Iso". A second run
# opens and leaves the screen at the same frames without R1, so both runs
# play the same game and only the camera differs.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DSAME=png_same_check -DWORK=dir
#         -P game_pause_menu_camera.cmake

if(NOT GAME OR NOT CHECK OR NOT SAME OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, SAME and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/iso" "${WORK}/high")

# Live play of this seed is under way by frame 6300.
set(_first 6350)
set(_last 6500)
math(EXPR _frames "${_last} + 1")
set(_open "1 0 -\n6300-6300 0 START\n6320-6320 0 UP\n6330-6330 0 UP\n6340-6340 0 CROSS\n")
set(_close "6380-6380 0 TRIANGLE\n6400-6400 0 TRIANGLE\n")
file(WRITE "${WORK}/iso/pad.txt" "${_open}6360-6360 0 R1\n${_close}")
file(WRITE "${WORK}/high/pad.txt" "${_open}${_close}")

foreach(_run iso high)
  execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames ${_frames} --unpaced --headless
                          --input "${WORK}/${_run}/pad.txt" --dump-frames ${_first}:${_last} "${WORK}/${_run}"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 300)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the ${_run} run ended with ${_rc}\n${_err}")
  endif()
endforeach()

function(check _run _frame _what)
  execute_process(COMMAND ${CHECK} "${WORK}/${_run}/frame00${_frame}.png" 640 448 ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "${_run} frame ${_frame}: ${_what}\n${_err}")
  endif()
endfunction()

# 1 when the two runs show the same picture at the frame.
function(same _frame _out)
  execute_process(COMMAND ${SAME} "${WORK}/high/frame00${_frame}.png" "${WORK}/iso/frame00${_frame}.png"
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc STREQUAL "0")
    set(${_out} 1 PARENT_SCOPE)
  else()
    set(${_out} 0 PARENT_SCOPE)
  endif()
endfunction()

# The screen's caption, low on the screen under the game's view.
set(_caption d8a828:50@170,196,470,226)
set(_no_caption d8a828:<1@170,196,470,226)
foreach(_run iso high)
  check(${_run} 6355 "CROSS on \"Camera Settings\" did not open the camera settings" ${_caption})
  check(${_run} 6490 "the camera settings did not close back to play" ${_no_caption})
endforeach()
same(6355 _same)
if(NOT _same)
  message(FATAL_ERROR "the two runs differ before R1")
endif()
same(6375 _same)
if(_same)
  message(FATAL_ERROR "R1 to \"Iso\" did not change the paused game's view")
endif()
same(6490 _same)
if(_same)
  message(FATAL_ERROR "play after the pause is not seen through \"Iso\"")
endif()
execute_process(COMMAND ${SAME} "${WORK}/iso/frame006490.png" "${WORK}/iso/frame006499.png"
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
if(_rc STREQUAL "0")
  message(FATAL_ERROR "the game does not run on after the pause")
endif()
message(STATUS "the camera settings open from the pause menu, change the camera live and close back to play")
