# The way from the press-start screen through the title menu's quick game to
# team select and into the game with a pad: START, "No" to the names
# question, CROSS on "Quick Game"; on team select the pad's icon slides right
# to the home side and R1 steps the home team twice, then it slides back
# left through the centre to the away side, steps to the next conference
# (DOWN, R1) and on that conference's team row to its next team (UP, R1).
# The frame before START shows team select as the golden picture
# tests/screens/golden/team_select.png does (a run whose picture differs
# keeps it in WORK to look at; copy it over the golden when the change is
# meant); START starts the exhibition, whose trace names the two teams.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DTRACEDRAW=tracedraw -DGOLDEN=dir -DWORK=dir -P game_team_select.cmake

if(NOT GAME OR NOT CHECK OR NOT TRACEDRAW OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, TRACEDRAW, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt"
     "1 0 -\n202-202 0 START\n262-262 0 CROSS\n322-322 0 CROSS\n402-402 0 RIGHT\n442-442 0 R1\n482-482 0 R1\n"
     "502-502 0 LEFT\n522-522 0 LEFT\n542-542 0 DOWN\n562-562 0 R1\n582-582 0 UP\n602-602 0 R1\n662-662 0 START\n")
execute_process(COMMAND ${GAME} --frames 1002 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --trace "${WORK}/game.trace" --dump-frames 642:642 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 240)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()
execute_process(COMMAND ${CHECK} ${GOLDEN}/team_select.png ${WORK}/frame000642.png RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the pad's picks do not show on team select as they should: ${_err}")
endif()
execute_process(COMMAND ${TRACEDRAW} "${WORK}/game.trace" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "no game was traced after START: ${_err}")
endif()
# Home: team 13 stepped twice in its conference; away: team 73's side moved to
# the next conference and on to its second team.
if(NOT _out MATCHES "game 0: home 15 colour [0-9A-F]+ [0-9A-F]+, away 85 ")
  message(FATAL_ERROR "the game was not played between the teams picked:\n${_out}")
endif()
message(STATUS "a pad picks both teams on team select and starts their game")
