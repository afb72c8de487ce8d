# The way from the press-start screen to the game-modes menu with a pad:
# START, "No" to the names question, down to "Game Modes", CROSS, then R1 to
# the season tab. The last frame shows the modes menu as the golden picture
# tests/screens/golden/game_modes.png does, and its note names the screens;
# a run whose picture differs keeps it in WORK to look at (copy it over the
# golden when the change is meant).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_front_end_modes.cmake

if(NOT GAME OR NOT CHECK OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt" "1 0 -\n202-202 0 START\n262-262 0 CROSS\n322-322 0 DOWN\n352-352 0 CROSS\n422-422 0 R1\n")
execute_process(COMMAND ${GAME} --frames 502 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 501:501 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()
execute_process(COMMAND ${CHECK} ${GOLDEN}/game_modes.png ${WORK}/frame000501.png RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the pad's way does not end on the game-modes menu's season tab: ${_err}")
endif()
# The frame's note names the screens: the game-modes menu (2) over the
# title menu (0).
file(READ "${WORK}/frame000501.txt" _note)
if(NOT _note STREQUAL "screens 0 2\n")
  message(FATAL_ERROR "the game-modes menu should be shown over the title menu, the note says: ${_note}")
endif()
message(STATUS "a pad reaches the game-modes menu")
