# The roster menu and the name edit from a pad, through a roster save and
# load: the title menu's "Rosters" opens the roster menu, "Player Ratings"
# lists the home team, CIRCLE renames its first player on the letter grid
# (L1 held for the capitals, R1 to the last name, "<" deleting the number
# the roster gave him) to "Al Bo" (golden name_edit_typed.png); START asks
# and "Yes" renames him (golden roster_renamed.png). The memory card's "Save
# Game Data" writes the roster "Roster1"; "Reset Rosters" gives the player
# his number again (golden roster_reset.png); "Load" reads "Roster1" back and
# the ratings editor shows "Al Bo" once more (golden roster_loaded.png).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_roster_menu.cmake

if(NOT GAME OR NOT CHECK OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt" "1 0 -
100-100 0 START
160-160 0 CROSS
220-220 0 DOWN
230-230 0 DOWN
240-240 0 DOWN
250-250 0 DOWN
270-270 0 CROSS
330-330 0 CROSS
390-390 0 CIRCLE
450-453 0 L1
454-457 0 L1+CROSS
466-466 0 DOWN
474-474 0 DOWN
482-482 0 RIGHT
490-490 0 CROSS
498-498 0 R1
506-506 0 DOWN
514-514 0 DOWN
522-522 0 DOWN
530-530 0 RIGHT
538-538 0 RIGHT
546-546 0 RIGHT
554-554 0 CROSS
562-562 0 CROSS
570-570 0 CROSS
578-578 0 UP
586-586 0 UP
594-594 0 UP
602-602 0 UP
610-610 0 UP
618-618 0 LEFT
626-626 0 LEFT
634-634 0 LEFT
642-645 0 L1
646-649 0 L1+CROSS
658-658 0 DOWN
666-666 0 DOWN
674-674 0 RIGHT
682-682 0 RIGHT
690-690 0 RIGHT
698-698 0 CROSS
726-726 0 START
786-786 0 RIGHT
806-806 0 CROSS
866-866 0 TRIANGLE
906-906 0 TRIANGLE
966-966 0 UP
986-986 0 CROSS
1046-1046 0 DOWN
1056-1056 0 DOWN
1076-1076 0 CROSS
1136-1136 0 DOWN
1156-1156 0 CROSS
1236-1236 0 CROSS
1336-1336 0 RIGHT
1356-1356 0 CROSS
1656-1656 0 CROSS
1716-1716 0 TRIANGLE
1756-1756 0 TRIANGLE
1816-1816 0 DOWN
1836-1836 0 CROSS
1896-1896 0 DOWN
1906-1906 0 DOWN
1916-1916 0 DOWN
1926-1926 0 DOWN
1946-1946 0 CROSS
2006-2006 0 RIGHT
2026-2026 0 CROSS
2146-2146 0 CROSS
2206-2206 0 UP
2216-2216 0 UP
2226-2226 0 UP
2236-2236 0 UP
2256-2256 0 CROSS
2316-2316 0 TRIANGLE
2356-2356 0 TRIANGLE
2416-2416 0 UP
2436-2436 0 CROSS
2496-2496 0 UP
2506-2506 0 UP
2526-2526 0 CROSS
2606-2606 0 RIGHT
2626-2626 0 CROSS
2726-2726 0 CROSS
2826-2826 0 RIGHT
2846-2846 0 CROSS
3146-3146 0 CROSS
3266-3266 0 DOWN
3276-3276 0 DOWN
3286-3286 0 DOWN
3296-3296 0 DOWN
3316-3316 0 CROSS
3376-3376 0 CROSS
")
execute_process(COMMAND ${GAME} --frames 3457 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 716:3456 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()

foreach(_pair "0716;name_edit_typed" "0866;roster_renamed" "2316;roster_reset" "3456;roster_loaded")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _golden)
  execute_process(COMMAND ${CHECK} ${GOLDEN}/${_golden}.png ${WORK}/frames/frame00${_frame}.png
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "frame ${_frame} is not ${_golden}.png: ${_err}")
  endif()
endforeach()
message(STATUS "the pad renamed a player, saved the roster and loaded the name back")
