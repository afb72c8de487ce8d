# Two pads of a multitap take opposite sides on the controller select and each
# drives its own player. A seeded exhibition whose home side the first pad
# plays: once play runs the first pad pauses, goes down to "Controller
# Select" and opens it; the second pad (the multitap's second position) slides
# its icon left to the away side and START hands the pads out and returns to
# the pause menu, which the second pad now owns and resumes. Then each pad
# holds a direction: the frame notes name the player each pad drives, and a
# second run with the directions the other way round shows both players going
# the other way.
#
#   cmake -DGAME=path/to/game -DWORK=dir -P game_controller_select.cmake

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")

set(_frame 6280)
# Run _dir with the first pad holding _first and the second _second; answers
# the notes' lines of both pads at the frame checked.
function(play _dir _first _second _out0 _out1)
  file(MAKE_DIRECTORY "${WORK}/${_dir}")
  file(WRITE "${WORK}/${_dir}/pad.txt"
       "0 0 -\n0 1 -\n6100-6100 0 START\n6115-6115 0 DOWN\n6125-6125 0 CROSS\n6145-6145 1 LEFT\n"
       "6170-6170 1 START\n6190-6190 1 START\n6200-${_frame} 0 ${_first}\n6200-${_frame} 1 ${_second}\n")
  math(EXPR _frames "${_frame} + 1")
  execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames ${_frames} --unpaced --headless --multitap 0
                          --input "${WORK}/${_dir}/pad.txt" --dump-frames ${_frame}:${_frame} "${WORK}/${_dir}"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 400)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the ${_dir} run ended with ${_rc}\n${_err}")
  endif()
  file(STRINGS "${WORK}/${_dir}/frame00${_frame}.txt" _pad0 REGEX "^pad0 ")
  file(STRINGS "${WORK}/${_dir}/frame00${_frame}.txt" _pad1 REGEX "^pad1 ")
  if(NOT _pad0 MATCHES "^pad0 0 ")
    message(FATAL_ERROR "${_dir}: the first pad drives no home player: '${_pad0}'")
  endif()
  if(NOT _pad1 MATCHES "^pad1 1 ")
    message(FATAL_ERROR "${_dir}: the second pad drives no away player after the controller select: '${_pad1}'")
  endif()
  set(${_out0} "${_pad0}" PARENT_SCOPE)
  set(${_out1} "${_pad1}" PARENT_SCOPE)
endfunction()

# The screen x of a note's line: what, side, slot, x, y, depth.
function(screen_x _line _out)
  string(REPLACE " " ";" _f "${_line}")
  list(GET _f 3 _x)
  string(REGEX REPLACE "\\..*$" "" _x "${_x}")
  set(${_out} ${_x} PARENT_SCOPE)
endfunction()

play(a RIGHT LEFT _a0 _a1)
play(b LEFT RIGHT _b0 _b1)
screen_x("${_a0}" _xa0)
screen_x("${_a1}" _xa1)
screen_x("${_b0}" _xb0)
screen_x("${_b1}" _xb1)
if(NOT _xa0 GREATER _xb0)
  message(FATAL_ERROR "the first pad's player does not follow its direction: right ${_xa0}, left ${_xb0}")
endif()
if(NOT _xa1 LESS _xb1)
  message(FATAL_ERROR "the second pad's player does not follow its direction: left ${_xa1}, right ${_xb1}")
endif()
message(STATUS "two pads on opposite sides each drive their own player")
