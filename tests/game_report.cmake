# A short seeded game played to its end: the run exits 0, prints the final
# score and both box scores, and its JSON report holds together (a player's
# points are his twos, threes and free throws; the team totals are the sum
# of the players; the playing time is the players on court times the length
# of the game). A second run of the same seed writes the same report byte for
# byte. FAST=1 plays it in the game's fast-forward (ticks without drawing).
#
#   cmake -DGAME=path/to/game -DWORK=dir -DHOME=id -DAWAY=id -DSEED=n -DHALF=min
#         [-DREPEAT=1] [-DFAST=1] -P game_report.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME WORK HOME AWAY SEED HALF)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")

# A bound on the run, against a game that never ends: the pre-game show, the
# halves with their stoppages (about two and a half times the clock) and up to
# five overtimes of a half's length each, at 60 frames a second.
math(EXPR _frames "60 * 60 * (10 * ${HALF} + 10)")
set(_extra)
if(FAST)
  # Drawn are only the loads (with the versus screens, about 1060 frames),
  # the game's first 30 frames and its end.
  set(_extra --fast-forward)
  set(_frames 1700)
endif()

function(play_game report out)
  file(REMOVE "${report}")
  execute_process(
    COMMAND ${GAME} --play ${HOME} ${AWAY} --seed ${SEED} --half-length ${HALF} --unpaced --headless
            --frames ${_frames} --report "${report}" ${_extra}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 900)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the game exited with ${_rc}\n${_err}")
  endif()
  if(NOT EXISTS "${report}")
    message(FATAL_ERROR "the game did not reach its end within ${_frames} frames (no report)\n${_err}")
  endif()
  set(${out} "${_out}" PARENT_SCOPE)
endfunction()

play_game("${WORK}/report.json" _table)
file(READ "${WORK}/report.json" _json)

# The printed table: the final score, both teams' headers and totals.
if(NOT _table MATCHES "Final: [^\n]+ [0-9]+, [^\n]+ [0-9]+")
  message(FATAL_ERROR "no final score printed:\n${_table}")
endif()
string(REGEX MATCHALL "\n +Totals +[0-9]+:[0-9][0-9] +[0-9]+" _totals "${_table}")
list(LENGTH _totals _n)
if(NOT _n EQUAL 2)
  message(FATAL_ERROR "expected two teams' totals in the table:\n${_table}")
endif()

set(_counts fgm fga tpm tpa ftm fta oreb dreb ast stl blk to pf points)
string(JSON _periods GET "${_json}" periods)
string(JSON _length GET "${_json}" gameSeconds)
string(JSON _perSide GET "${_json}" playersPerSide)
if(_periods LESS 2 OR _perSide LESS 1)
  message(FATAL_ERROR "periods ${_periods}, players per side ${_perSide}")
endif()

# Integer sums in CMake; seconds are compared in hundredths.
function(hundredths value out)
  if(NOT value MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "not a time in seconds: ${value}")
  endif()
  set(_w "${CMAKE_MATCH_1}")
  string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 _f)
  math(EXPR _h "${_w} * 100 + 1${_f} - 100")
  set(${out} ${_h} PARENT_SCOPE)
endfunction()
hundredths(${_length} _lengthH)

foreach(_side home away)
  string(JSON _score GET "${_json}" ${_side} score)
  string(JSON _np LENGTH "${_json}" ${_side} players)
  if(_np LESS ${_perSide})
    message(FATAL_ERROR "${_side} lists ${_np} players")
  endif()
  foreach(_c IN LISTS _counts)
    set(_sum_${_c} 0)
  endforeach()
  set(_secondsH 0)
  math(EXPR _last "${_np} - 1")
  foreach(_i RANGE 0 ${_last})
    foreach(_c IN LISTS _counts)
      string(JSON _v_${_c} GET "${_json}" ${_side} players ${_i} ${_c})
      if(_v_${_c} LESS 0)
        message(FATAL_ERROR "${_side} player ${_i}: ${_c} is ${_v_${_c}}")
      endif()
      math(EXPR _sum_${_c} "${_sum_${_c}} + ${_v_${_c}}")
    endforeach()
    string(JSON _s GET "${_json}" ${_side} players ${_i} seconds)
    hundredths(${_s} _sH)
    math(EXPR _secondsH "${_secondsH} + ${_sH}")
    math(EXPR _expect "2 * ${_v_fgm} + ${_v_tpm} + ${_v_ftm}")
    if(NOT _v_points EQUAL _expect)
      message(FATAL_ERROR "${_side} player ${_i}: ${_v_points} points from ${_v_fgm} FG, ${_v_tpm} 3PM, ${_v_ftm} FTM")
    endif()
    if(_v_fgm GREATER _v_fga OR _v_tpm GREATER _v_tpa OR _v_ftm GREATER _v_fta OR _v_tpm GREATER _v_fgm
       OR _v_tpa GREATER _v_fga OR _v_pf GREATER 5)
      message(FATAL_ERROR "${_side} player ${_i} does not hold together: ${_json}")
    endif()
  endforeach()
  foreach(_c IN LISTS _counts)
    string(JSON _t GET "${_json}" ${_side} totals ${_c})
    if(NOT _t EQUAL _sum_${_c})
      message(FATAL_ERROR "${_side} totals: ${_c} ${_t}, the players' ${_sum_${_c}}")
    endif()
  endforeach()
  if(NOT _score EQUAL _sum_points)
    message(FATAL_ERROR "${_side} scored ${_score}, its box score ${_sum_points} points")
  endif()
  # The on-court players' clocks run with the game clock; a frame's worth of
  # slack per player for the period ends.
  math(EXPR _expectH "${_perSide} * ${_lengthH}")
  math(EXPR _diff "${_secondsH} - ${_expectH}")
  if(_diff LESS 0)
    math(EXPR _diff "0 - ${_diff}")
  endif()
  math(EXPR _slack "${_perSide} * ${_periods} * 4")
  if(_diff GREATER _slack)
    message(FATAL_ERROR "${_side} played ${_secondsH}/100 s, ${_perSide} x ${_length} s is ${_expectH}/100")
  endif()
  set(_score_${_side} ${_score})
endforeach()
if(_score_home EQUAL _score_away)
  message(FATAL_ERROR "the game ended tied ${_score_home}-${_score_away}")
endif()

if(REPEAT)
  play_game("${WORK}/again.json" _table2)
  file(READ "${WORK}/again.json" _json2)
  if(NOT _json2 STREQUAL _json OR NOT _table2 STREQUAL _table)
    message(FATAL_ERROR "two runs of seed ${SEED} wrote different reports")
  endif()
endif()
message(STATUS "${_score_home}-${_score_away} in ${_periods} periods")
