# Two game processes play one seeded game in lockstep through a relay that
# duplicates, delays, reorders, corrupts and drops their datagrams and sends
# garbage from each console's own address. Whatever the relay does, the two
# either stay in step to the same final report (both exit 0), or both end the
# network game with the divergence message and a failed status; never two
# different final scores, never one playing on alone (one that found the
# divergence first may leave the other to find the link lost).
#
#   cmake -DGAME=game -DPROXY=lockstep_proxy -DWORK=dir -DSEEDS="1;2"
#         -DFAULTS="--dup 0.3 ..." [-DHALF=1] [-DEXPECT=any|step|diverge]
#         -P lockstep_faults.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME PROXY WORK SEEDS)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
if(NOT HALF)
  set(HALF 1)
endif()
if(NOT EXPECT)
  set(EXPECT any)
endif()
separate_arguments(_faults UNIX_COMMAND "${FAULTS}")
file(MAKE_DIRECTORY "${WORK}")

set(_diverged "the consoles went out of step; the network game ends")
set(_lost "the remote system stopped answering; the network game ends")
set(_play --play 12 40 --seed 8 --half-length ${HALF} --unpaced --headless --fast-forward --frames 2400)

set(_inStep 0)
set(_ended 0)
foreach(_seed ${SEEDS})
  set(_started FALSE)
  foreach(_try RANGE 1 4)
    # Ports below the ephemeral range, so that no outgoing socket holds them;
    # a port someone else holds shows as a link that cannot open, or the
    # relay's status 3, and another four are tried.
    string(RANDOM LENGTH 4 ALPHABET 0123456789 _r)
    math(EXPR _a "20000 + (${_r} % 2500) * 4")
    math(EXPR _b "${_a} + 1")
    math(EXPR _pa "${_a} + 2")
    math(EXPR _pb "${_a} + 3")
    file(REMOVE "${WORK}/a.json" "${WORK}/b.json")
    # Each game's output goes to files of its own, not down the pipe that
    # joins the three commands.
    execute_process(
      COMMAND ${PROXY} ${_a} ${_b} ${_pa} ${_pb} --seed ${_seed} ${_faults} --idle 8
      COMMAND sh -c "exec \"$@\" >'${WORK}/a.out' 2>'${WORK}/a.err' </dev/null" game
              ${GAME} ${_play} --report "${WORK}/a.json"
              --net-local ${_a} --net-peer 127.0.0.1:${_pa} --net-start --net-bank 0
      COMMAND sh -c "exec \"$@\" >'${WORK}/b.out' 2>'${WORK}/b.err' </dev/null" game
              ${GAME} ${_play} --report "${WORK}/b.json"
              --net-local ${_b} --net-peer 127.0.0.1:${_pb} --net-start --net-bank 1
      RESULTS_VARIABLE _rcs
      OUTPUT_QUIET
      ERROR_VARIABLE _proxyErr
      TIMEOUT 600)
    file(READ "${WORK}/a.err" _errA)
    file(READ "${WORK}/b.err" _errB)
    set(_err "console A:\n${_errA}\nconsole B:\n${_errB}\n${_proxyErr}")
    list(GET _rcs 0 _proxyRc)
    if(_proxyRc STREQUAL "3" OR _err MATCHES "cannot open the lockstep link|did not answer")
      message(STATUS "seed ${_seed}, try ${_try} on ports ${_a}-${_pb}: no lockstep")
      continue()
    endif()
    set(_started TRUE)
    break()
  endforeach()
  if(NOT _started)
    message(FATAL_ERROR "seed ${_seed}: lockstep never started\n${_err}")
  endif()
  list(GET _rcs 1 _rcA)
  list(GET _rcs 2 _rcB)
  # A console that finds the divergence stops answering; the other may not
  # have seen it yet, and ends when the link is lost instead.
  set(_saidCount 0)
  set(_endedCount 0)
  foreach(_e "${_errA}" "${_errB}")
    if(_e MATCHES "${_diverged}")
      math(EXPR _saidCount "${_saidCount} + 1")
    endif()
    if(_e MATCHES "${_diverged}|${_lost}")
      math(EXPR _endedCount "${_endedCount} + 1")
    endif()
  endforeach()
  string(REGEX MATCH "lockstep_proxy: [^\n]*" _counts "${_err}")
  if(_rcA STREQUAL "0" AND _rcB STREQUAL "0")
    # In step to the end: the same final report on both.
    if(NOT EXISTS "${WORK}/a.json" OR NOT EXISTS "${WORK}/b.json")
      message(FATAL_ERROR "seed ${_seed}: both exited 0 without both reports\n${_err}")
    endif()
    file(READ "${WORK}/a.json" _ja)
    file(READ "${WORK}/b.json" _jb)
    if(NOT _ja STREQUAL _jb)
      string(JSON _sa GET "${_ja}" home score)
      string(JSON _sb GET "${_jb}" home score)
      message(FATAL_ERROR "seed ${_seed}: the consoles finished with different reports (home ${_sa} and ${_sb})\n${_err}")
    endif()
    if(_saidCount GREATER 0)
      message(FATAL_ERROR "seed ${_seed}: a divergence was reported, yet both played on\n${_err}")
    endif()
    math(EXPR _inStep "${_inStep} + 1")
    message(STATUS "seed ${_seed}: in step to the same final report (${_counts})")
  else()
    # Out of step: both end the network game with the message and fail.
    if(_rcA STREQUAL "0" OR _rcB STREQUAL "0")
      message(FATAL_ERROR "seed ${_seed}: one console ended well (${_rcA}, ${_rcB}) and the other not\n${_err}")
    endif()
    if(_saidCount LESS 1 OR NOT _endedCount EQUAL 2)
      message(FATAL_ERROR "seed ${_seed}: ${_saidCount} consoles said they went out of step, ${_endedCount} ended the network game (${_rcA}, ${_rcB})\n${_err}")
    endif()
    if(EXISTS "${WORK}/a.json" OR EXISTS "${WORK}/b.json")
      message(FATAL_ERROR "seed ${_seed}: a console that went out of step wrote a final report\n${_err}")
    endif()
    math(EXPR _ended "${_ended} + 1")
    message(STATUS "seed ${_seed}: both consoles ended the network game (${_counts})")
  endif()
endforeach()

if(EXPECT STREQUAL "step" AND _ended GREATER 0)
  message(FATAL_ERROR "${_ended} runs went out of step; all were to stay in step")
endif()
if(EXPECT STREQUAL "diverge" AND _ended EQUAL 0)
  message(FATAL_ERROR "no run went out of step; the faults were to get through")
endif()
message(STATUS "${_inStep} runs in step, ${_ended} ended on both consoles")
