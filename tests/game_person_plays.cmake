# A person plays, from the title to a game and back, with a pad on an empty
# card: START and "No" to the names question; the options' game-play tab
# steps the half length down to one minute (CIRCLE), the memory-card menu
# saves the settings (the on-screen keyboard's offered name, "Yes", OK);
# "Quick Game", the pad's icon to the home side, START. The pad plays the
# home side (it stands where its player is put), pauses once and resumes;
# when the game is over its score panel comes up with the pause menu, whose
# "Statistics" opens the statistics menu and its first page, TRIANGLE twice
# goes back, UP takes "Quit Game" and its menu's "Quit" ends the game, back
# on the title menu. The screens reached are the screen log's; the box score
# the run reports (stdout and --report) is the one the trace's counted shots
# make; the card holds the one-minute halves. A second run on that card loads
# them at start-up (OK to its message) and its options screen shows them as
# tests/screens/golden/options_kept.png does (a run whose picture differs
# keeps it in WORK to look at; copy it over the golden when the change is
# meant). The frames are this seed's: a change to the game's course moves
# the end of the game, and the pad's last presses with it.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DTRACEDRAW=tracedraw -DGOLDEN=dir -DWORK=dir
#         -P game_person_plays.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT CHECK OR NOT TRACEDRAW OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, TRACEDRAW, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")

# frame button, one press each
set(_presses
  202 START 262 CROSS 322 DOWN 332 DOWN 352 CROSS 432 R1 452 DOWN 462 DOWN 472 DOWN
  492 CIRCLE 502 CIRCLE 512 CIRCLE 522 CIRCLE 532 CIRCLE 542 CIRCLE 552 CIRCLE 562 CIRCLE 572 CIRCLE
  602 TRIANGLE 662 DOWN 682 CROSS 742 DOWN 762 CROSS 842 CROSS 942 START 1022 RIGHT 1042 CROSS
  1302 CROSS 1362 TRIANGLE 1422 TRIANGLE 1502 UP 1522 UP 1542 UP 1562 CROSS 1642 RIGHT 1702 START
  8102 START 8142 TRIANGLE
  30202 CROSS 30242 CROSS 30302 TRIANGLE 30342 TRIANGLE 30442 UP 30502 CROSS 30562 UP 30592 CROSS)
function(write_pad _file)
  set(_text "1 0 -\n")
  list(LENGTH ARGN _n)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE 0 ${_last} 2)
    math(EXPR _j "${_i} + 1")
    list(GET ARGN ${_i} _frame)
    list(GET ARGN ${_j} _button)
    string(APPEND _text "${_frame}-${_frame} 0 ${_button}\n")
  endforeach()
  file(WRITE "${_file}" "${_text}")
endfunction()
write_pad("${WORK}/pad.txt" ${_presses})

execute_process(COMMAND ${GAME} --frames 30802 --headless --seed 1 --unpaced --memcards "${WORK}/memcards"
                        --input "${WORK}/pad.txt" --screen-log "${WORK}/screens.txt" --report "${WORK}/report.json"
                        --trace "${WORK}/game.trace"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 600)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

# The screens, in this order, each a line of the log (other lines between).
file(STRINGS "${WORK}/screens.txt" _log)
set(_want
  "screens 850|the press-start screen"
  "screens 0|the title menu"
  "screens 0 20|the options"
  "screens 0 800 802|the settings save"
  "screens 0|the title menu again"
  "screens 0 1|team select"
  "screens 902 909|the matchup introduction"
  "screens 902 900|the pause menu"
  "screens 902|the game resumed"
  "screens 902 910|the score panel of the end of a period"
  "screens 902 910 900|the pause menu over the final score"
  "screens 902 910 900 930|the statistics menu"
  "screens 902 910 900 930 931|the statistics menu's first page"
  "screens 902 910 900 907|the quit menu"
  "screens 0|the title menu after the game")
set(_at 0)
list(LENGTH _log _lines)
foreach(_w ${_want})
  string(REPLACE "|" ";" _w "${_w}")
  list(GET _w 0 _screens)
  list(GET _w 1 _what)
  set(_found -1)
  while(_at LESS _lines)
    list(GET _log ${_at} _line)
    math(EXPR _at "${_at} + 1")
    if(_line MATCHES "^[0-9]+ ${_screens}$")
      set(_found ${_at})
      break()
    endif()
  endwhile()
  if(_found LESS 0)
    message(FATAL_ERROR "the way did not reach ${_what} (\"${_screens}\") where it should; the screens shown:\n"
            "${_log}")
  endif()
endforeach()

# The report against the trace: each side's counted shots are its box
# score's, and its points its score.
file(READ "${WORK}/report.json" _json)
execute_process(COMMAND ${TRACEDRAW} "${WORK}/game.trace" RESULT_VARIABLE _rc OUTPUT_VARIABLE _trace ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the game's trace cannot be read: ${_err}")
endif()
foreach(_side home away)
  if(NOT _trace MATCHES "game 0: ${_side} shots ([0-9]+)-([0-9]+) twos, ([0-9]+)-([0-9]+) threes, ([0-9]+)-([0-9]+) free throws")
    message(FATAL_ERROR "the trace counts no shots of the ${_side} side:\n${_trace}")
  endif()
  math(EXPR _fgm "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}")
  math(EXPR _fga "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}")
  math(EXPR _points "2 * ${CMAKE_MATCH_1} + 3 * ${CMAKE_MATCH_3} + ${CMAKE_MATCH_5}")
  set(_traced "fgm=${_fgm} fga=${_fga} tpm=${CMAKE_MATCH_3} tpa=${CMAKE_MATCH_4} ftm=${CMAKE_MATCH_5} fta=${CMAKE_MATCH_6} points=${_points}")
  set(_reported "")
  foreach(_k fgm fga tpm tpa ftm fta points)
    string(JSON _v GET "${_json}" ${_side} totals ${_k})
    string(APPEND _reported "${_k}=${_v} ")
  endforeach()
  string(STRIP "${_reported}" _reported)
  if(NOT _traced STREQUAL _reported)
    message(FATAL_ERROR "the ${_side} box score is reported as ${_reported}, the trace counts ${_traced}")
  endif()
  string(JSON _score GET "${_json}" ${_side} score)
  string(JSON _team GET "${_json}" ${_side} team)
  if(NOT _score EQUAL _points OR NOT _out MATCHES "Final: [^\n]*${_team} ${_score}")
    message(FATAL_ERROR "the ${_side} side's score ${_score} is not its points ${_points} or the printed one:\n${_out}")
  endif()
endforeach()

# The card's settings: the settings record at byte 4304 of the image, its
# half length (minutes) 152 bytes into it.
file(GLOB _saves "${WORK}/memcards/*/*Setting1/*Setting1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the run saved no settings: ${_saves}")
endif()
file(READ "${_saves}" _half OFFSET 4456 LIMIT 4 HEX)
if(NOT _half STREQUAL "01000000")
  message(FATAL_ERROR "the saved half length is ${_half}, not one minute")
endif()

# The next start on that card: OK to the load's message, START, "Options",
# R1 to its game-play tab.
write_pad("${WORK}/pad2.txt" 402 CROSS 502 START 562 DOWN 572 DOWN 592 CROSS 672 R1)
execute_process(COMMAND ${GAME} --frames 743 --headless --seed 1 --unpaced --memcards "${WORK}/memcards"
                        --input "${WORK}/pad2.txt" --screen-log "${WORK}/screens2.txt" --dump-frames 742:742 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the second run did not end on its own (${_rc})\n${_err}")
endif()
file(READ "${WORK}/frame000742.txt" _note)
if(NOT _note STREQUAL "screens 0 20\n")
  message(FATAL_ERROR "the second run is not on the options screen: ${_note}")
endif()
execute_process(COMMAND ${CHECK} ${GOLDEN}/options_kept.png ${WORK}/frame000742.png RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the options of the next start are not those saved: ${_err}")
endif()
message(STATUS "a pad plays from the title to the end of a game and back, and the saved options come back")
