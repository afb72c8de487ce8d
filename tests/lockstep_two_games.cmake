# Two game processes on loopback play in lockstep for FRAMES frames; each
# writes every agreed frame and its random draw to a log, and the two logs
# must agree line for line.
#
#   cmake -DGAME=path/to/game -DWORK=dir [-DFRAMES=n] -P lockstep_two_games.cmake

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()
if(NOT FRAMES)
  set(FRAMES 402)
endif()
file(MAKE_DIRECTORY "${WORK}")

# Each console's pad: a script per process, so that both banks carry samples.
# Stick clicks and the right stick only, which the front-end menus leave alone.
# The pads come into analog mode after some polls at most 100 a second, so
# the games run paced (60 frames a second) and the inputs are held to the end.
file(WRITE "${WORK}/pad_a.txt" "0-29 0 -\n30-99 0 R3 0 0 0.5 0.25\n100 0 - 0 0 -1 1\n")
file(WRITE "${WORK}/pad_b.txt" "0-39 0 -\n40-119 0 L3 0 0 -0.75 0\n120 0 R3+L3\n")

set(_ok FALSE)
foreach(_try RANGE 1 3)
  # Ports below the ephemeral range, so that no outgoing socket holds them.
  string(RANDOM LENGTH 4 ALPHABET 0123456789 _r)
  math(EXPR _a "20000 + (${_r} % 5000) * 2")
  math(EXPR _b "${_a} + 1")
  file(REMOVE "${WORK}/a.log" "${WORK}/b.log")
  execute_process(
    COMMAND ${GAME} --frames ${FRAMES} --input "${WORK}/pad_a.txt"
            --net-local ${_a} --net-peer 127.0.0.1:${_b} --net-start --net-bank 0 --lockstep-log "${WORK}/a.log"
    COMMAND ${GAME} --frames ${FRAMES} --input "${WORK}/pad_b.txt"
            --net-local ${_b} --net-peer 127.0.0.1:${_a} --net-start --net-bank 1 --lockstep-log "${WORK}/b.log"
    RESULTS_VARIABLE _rcs
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    TIMEOUT 180)
  if(EXISTS "${WORK}/a.log" AND EXISTS "${WORK}/b.log")
    file(SIZE "${WORK}/a.log" _sa)
    file(SIZE "${WORK}/b.log" _sb)
    if(_sa GREATER 0 AND _sb GREATER 0)
      set(_ok TRUE)
      break()
    endif()
  endif()
  message(STATUS "try ${_try} on ports ${_a}/${_b} did not start lockstep: ${_err}")
endforeach()
if(NOT _ok)
  message(FATAL_ERROR "lockstep never started: results ${_rcs}\n${_err}")
endif()

if(NOT _rcs STREQUAL "0;0")
  message(FATAL_ERROR "the games did not both exit 0: ${_rcs}\n${_err}")
endif()

file(STRINGS "${WORK}/a.log" _la)
file(STRINGS "${WORK}/b.log" _lb)
list(LENGTH _la _na)
list(LENGTH _lb _nb)
# Each game hands FRAMES frames to the display in all; the intro movie takes
# 102 of them and the start-up check's boxes a few before the exchange
# starts, not always as many on both, so the logs are compared as far as
# both reach.
math(EXPR _least "${FRAMES} - 162")
if(_na LESS _least OR _nb LESS _least)
  message(FATAL_ERROR "agreed frames: ${_na} and ${_nb}, expected at least ${_least} each")
endif()
if(_nb LESS _na)
  set(_na ${_nb})
endif()
math(EXPR _last "${_na} - 1")
set(_fromA FALSE)
set(_fromB FALSE)
# A line: agreed frame, delay, random draw, then per bank
# barrier:presence tag waiting:samples.
set(_bank "([01]):([0-9a-f]+):([0-9a-f]*)")
foreach(_i RANGE 0 ${_last})
  list(GET _la ${_i} _x)
  list(GET _lb ${_i} _y)
  if(NOT _x STREQUAL _y)
    message(FATAL_ERROR "the consoles part at line ${_i}:\n  ${_x}\n  ${_y}")
  endif()
  if(_x MATCHES "out-of-sync")
    message(FATAL_ERROR "the consoles report a divergence at line ${_i}")
  endif()
  if(NOT _x MATCHES "^([0-9]+) ([0-9]+) ([0-9a-f][0-9a-f]) ${_bank} ${_bank}$")
    message(FATAL_ERROR "line ${_i} is malformed: ${_x}")
  endif()
  set(_n "${CMAKE_MATCH_1}")
  set(_samplesA "x${CMAKE_MATCH_6}")
  set(_samplesB "x${CMAKE_MATCH_9}")
  # Agreed frames count up by one, whatever the delay does.
  if(NOT _n EQUAL _i)
    message(FATAL_ERROR "line ${_i} agrees frame ${_n}")
  endif()
  if(_samplesA MATCHES "[1-9a-f]")
    set(_fromA TRUE)
  endif()
  if(_samplesB MATCHES "[1-9a-f]")
    set(_fromB TRUE)
  endif()
endforeach()
# Both pads' samples travelled and reached the agreed frames.
if(NOT _fromA OR NOT _fromB)
  message(FATAL_ERROR "the pads' samples did not reach the agreed frames (A ${_fromA}, B ${_fromB})")
endif()
message(STATUS "${_na} agreed frames alike on both consoles")
