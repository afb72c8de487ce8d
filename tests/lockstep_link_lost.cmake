# Two games of one seeded match in lockstep on loopback; one leaves early
# (its run is cut short by --frames). The other must not wait for ever: it
# says the remote system stopped answering, ends the network game and, as it
# plays the game the host asked for, ends its run with a failed status and no
# final report.
#
#   cmake -DGAME=game -DWORK=dir -P lockstep_link_lost.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME WORK)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")

set(_play --play 12 40 --seed 8 --half-length 1 --headless)
set(_ok FALSE)
foreach(_try RANGE 1 4)
  # Ports below the ephemeral range; one someone else holds shows as a link
  # that cannot open, and another pair is tried.
  string(RANDOM LENGTH 4 ALPHABET 0123456789 _r)
  math(EXPR _a "20000 + (${_r} % 5000) * 2")
  math(EXPR _b "${_a} + 1")
  file(REMOVE "${WORK}/b.json")
  # A plays paced for 300 frames and leaves; B would play the whole game.
  execute_process(
    COMMAND sh -c "exec \"$@\" >'${WORK}/a.out' 2>'${WORK}/a.err' </dev/null" game
            ${GAME} ${_play} --frames 300
            --net-local ${_a} --net-peer 127.0.0.1:${_b} --net-start --net-bank 0
    COMMAND sh -c "exec \"$@\" >'${WORK}/b.out' 2>'${WORK}/b.err' </dev/null" game
            ${GAME} ${_play} --frames 20000 --report "${WORK}/b.json"
            --net-local ${_b} --net-peer 127.0.0.1:${_a} --net-start --net-bank 1
    RESULTS_VARIABLE _rcs
    TIMEOUT 300)
  file(READ "${WORK}/a.err" _errA)
  file(READ "${WORK}/b.err" _errB)
  if(_errA MATCHES "cannot open the lockstep link|did not answer" OR _errB MATCHES "cannot open the lockstep link|did not answer")
    message(STATUS "try ${_try} on ports ${_a}/${_b}: no lockstep")
    continue()
  endif()
  set(_ok TRUE)
  break()
endforeach()
if(NOT _ok)
  message(FATAL_ERROR "lockstep never started\n${_errA}\n${_errB}")
endif()
list(GET _rcs 1 _rcB)
if(NOT _errB MATCHES "the remote system stopped answering; the network game ends")
  message(FATAL_ERROR "the console left alone did not say the link was lost (status ${_rcB})\n${_errB}")
endif()
if(_rcB STREQUAL "0" OR NOT _rcB MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the console left alone ended with status '${_rcB}', not a failed run of its own\n${_errB}")
endif()
if(EXISTS "${WORK}/b.json")
  message(FATAL_ERROR "the console left alone played the game to a final report")
endif()
message(STATUS "the console left alone ended the network game (status ${_rcB})")
