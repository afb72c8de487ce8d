# The camera follows play: over 300 frames of a seeded exhibition's live play,
# watched by a pad's user through the game's own camera choice (a
# computer-only game shows the fixed demonstration cameras instead), dumped
# with the game's note of where the ball stands on the screen, the ball, and
# so its holder, stays in the picture but for short
# moments (the ball swung wide of the close camera comes back within three
# quarters of a second, and at most 15 % of the frames miss it),
# and close to the eye (a camera that stood still beside the court would see
# it from 20 m and more at times).
#
#   cmake -DGAME=game -DWORK=dir -P game_camera_follows.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(_first 5400)
set(_last 5699)
math(EXPR _frames "${_last} + 1")
file(WRITE ${WORK}/pad.txt "0 0 -\n")
execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames ${_frames} --unpaced --headless
                        --input ${WORK}/pad.txt --dump-frames ${_first}:${_last} ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 1700)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
set(_out 0)
set(_run 0)
foreach(_n RANGE ${_first} ${_last})
  string(LENGTH "${_n}" _len)
  math(EXPR _pad "6 - ${_len}")
  string(REPEAT "0" ${_pad} _zeros)
  set(_note ${WORK}/frame${_zeros}${_n}.txt)
  if(NOT EXISTS ${_note})
    message(FATAL_ERROR "the run wrote no ${_note}")
  endif()
  file(STRINGS ${_note} _ball REGEX "^ball ")
  if(NOT _ball MATCHES "^ball [0-9-]+ [0-9-]+ ([0-9.-]+) ([0-9.-]+) ([0-9.-]+)$")
    message(FATAL_ERROR "${_note} holds no ball line: ${_ball}")
  endif()
  set(_x ${CMAKE_MATCH_1})
  set(_y ${CMAKE_MATCH_2})
  set(_depth ${CMAKE_MATCH_3})
  if(_x LESS 0 OR _x GREATER_EQUAL 640 OR _y LESS 0 OR _y GREATER_EQUAL 448 OR _depth LESS_EQUAL 0)
    math(EXPR _out "${_out} + 1")
    math(EXPR _run "${_run} + 1")
    if(_run GREATER 45)
      message(FATAL_ERROR "frame ${_n} and the 45 before: the ball is out of the picture (last at (${_x}, ${_y}), depth ${_depth})")
    endif()
  else()
    set(_run 0)
  endif()
  if(_depth GREATER 1500)
    message(FATAL_ERROR "frame ${_n}: the ball is ${_depth} cm from the eye: the camera does not follow play")
  endif()
endforeach()
if(_out GREATER 45)
  message(FATAL_ERROR "the ball is out of the picture in ${_out} of the 300 frames")
endif()
