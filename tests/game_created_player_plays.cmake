# A created player from a pad to the court: the roster menu's "Created
# Players" creates "A Player1" (his edit screen as the created players' test
# steps it); CIRCLE opens the player rosters screen, where he takes the
# home team's third starter's place (two downs, CROSS, CROSS on him, "Yes";
# golden created_player_placed.png); "Player Ratings" lists him third, and
# his "ShCl" goes from 80 to 83 out of the team's points, 50 to 47 (golden
# created_player_rated.png); the memory card's "Save Game Data" writes the
# roster "Roster1" with him. "Quick Game" with the pad on the home
# side starts that team's game; CROSS skips the introductions, START pauses,
# the coaching menu's "Player Lock" lists him third, and TRIANGLE locks the
# pad to him: the pad, which drove the fifth court player, drives the third
# from then on (the frame notes' "pad0" line names side and slot).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DTRACEDRAW=tracedraw -DGOLDEN=dir -DWORK=dir
#         -P game_created_player_plays.cmake

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK TRACEDRAW GOLDEN WORK)

# frame button, one press each
set(_presses
  # the title menu's "Rosters", "Created Players", a new player and his edits
  202 START 262 CROSS 322 DOWN 332 DOWN 342 DOWN 352 DOWN 372 CROSS 432 DOWN 452 CROSS 512 CROSS
  602 DOWN 612 DOWN 622 DOWN 632 CROSS 642 CROSS 652 DOWN 662 CIRCLE 672 R1 682 CROSS 692 L1 762 TRIANGLE
  842 CROSS 942 TRIANGLE
  # the player rosters screen: the third starter's slot, the player, "Yes"
  1000 CIRCLE 1040 DOWN 1050 DOWN 1090 CROSS 1120 CROSS 1180 RIGHT 1200 CROSS 1260 TRIANGLE 1320 TRIANGLE
  # the ratings editor: his row, "ShCl", three raises
  1380 UP 1400 CROSS 1460 DOWN 1470 DOWN 1500 RIGHT 1510 RIGHT 1520 CROSS 1530 RIGHT 1540 RIGHT 1550 RIGHT
  1560 CROSS
  # the memory card's "Save Game Data" as "Roster1"
  1620 TRIANGLE 1660 TRIANGLE 1720 UP 1740 CROSS 1800 DOWN 1810 DOWN 1830 CROSS 1890 DOWN 1910 CROSS
  1990 CROSS 2090 RIGHT 2110 CROSS 2410 CROSS 2470 TRIANGLE 2510 TRIANGLE
  # "Quick Game", the pad to the home side, START
  2600 UP 2610 UP 2620 UP 2640 CROSS 2720 RIGHT 2780 START
  # the game: the introductions skipped, the pause and coaching menus, the
  # player lock's third row, TRIANGLE, back to the game
  3780 CROSS 4180 CROSS 4580 CROSS 4980 CROSS 6180 START 6200 UP 6210 UP 6220 UP 6230 UP 6240 CROSS
  6260 DOWN 6270 DOWN 6280 DOWN 6290 DOWN 6300 DOWN 6310 DOWN 6320 CROSS 6340 DOWN 6350 DOWN 6360 DOWN
  6400 TRIANGLE 6420 TRIANGLE 6440 TRIANGLE)
set(_text "1 0 -\n")
list(LENGTH _presses _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _presses ${_i} _frame)
  list(GET _presses ${_j} _button)
  string(APPEND _text "${_frame}-${_frame} 0 ${_button}\n")
endforeach()
file(WRITE "${WORK}/pad.txt" "${_text}")

zk_run_front_end(6900 500 --trace "${WORK}/game.trace" --dump-frames 1250:6899 "${WORK}/frames")

zk_check_note("${WORK}/frames" 1250 "0 200 50 52" - "the player rosters screen is not open over the created players")
zk_check_note("${WORK}/frames" 1610 "0 200 201" - "the ratings editor is not open")
zk_check_goldens(1250,created_player_placed 1610,created_player_rated)

# The roster save holds him (his last name and its 0); the way of a raised
# rating through a save and a load is the ratings editor's test.
file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()
file(READ "${_saves}" _hex HEX)
string(FIND "${_hex}" "506c617965723100" _at)
if(_at LESS 0)
  message(FATAL_ERROR "the save holds no created player \"Player1\"")
endif()

execute_process(COMMAND ${TRACEDRAW} "${WORK}/game.trace" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "game 0: home 13 ")
  message(FATAL_ERROR "no game of his team (13) was traced:\n${_out}${_err}")
endif()

zk_check_note("${WORK}/frames" 6395 "902 900 940 922" "0 5" "the player lock is not open, or the pad already drives another player")
zk_check_note("${WORK}/frames" 6405 "902 900 940" "0 3" "TRIANGLE did not lock the pad to the created player")
# Every frame of the game after the menus close: the pad keeps him.
foreach(_f RANGE 6450 6899)
  zk_check_note("${WORK}/frames" ${_f} "902" "0 3" "the pad lost the created player")
endforeach()
message(STATUS "a created player, placed, rated and saved, plays locked to the pad")
