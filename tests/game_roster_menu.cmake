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

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
332-332 0 DOWN
342-342 0 DOWN
352-352 0 DOWN
372-372 0 CROSS
432-432 0 CROSS
492-492 0 CIRCLE
552-555 0 L1
556-559 0 L1+CROSS
568-568 0 DOWN
576-576 0 DOWN
584-584 0 RIGHT
592-592 0 CROSS
600-600 0 R1
608-608 0 DOWN
616-616 0 DOWN
624-624 0 DOWN
632-632 0 RIGHT
640-640 0 RIGHT
648-648 0 RIGHT
656-656 0 CROSS
664-664 0 CROSS
672-672 0 CROSS
680-680 0 UP
688-688 0 UP
696-696 0 UP
704-704 0 UP
712-712 0 UP
720-720 0 LEFT
728-728 0 LEFT
736-736 0 LEFT
744-747 0 L1
748-751 0 L1+CROSS
760-760 0 DOWN
768-768 0 DOWN
776-776 0 RIGHT
784-784 0 RIGHT
792-792 0 RIGHT
800-800 0 CROSS
828-828 0 START
888-888 0 RIGHT
908-908 0 CROSS
968-968 0 TRIANGLE
1008-1008 0 TRIANGLE
1068-1068 0 UP
1088-1088 0 CROSS
1148-1148 0 DOWN
1158-1158 0 DOWN
1178-1178 0 CROSS
1238-1238 0 DOWN
1258-1258 0 CROSS
1338-1338 0 CROSS
1438-1438 0 RIGHT
1458-1458 0 CROSS
1758-1758 0 CROSS
1818-1818 0 TRIANGLE
1858-1858 0 TRIANGLE
1918-1918 0 DOWN
1938-1938 0 CROSS
1998-1998 0 DOWN
2008-2008 0 DOWN
2018-2018 0 DOWN
2028-2028 0 DOWN
2048-2048 0 CROSS
2108-2108 0 RIGHT
2128-2128 0 CROSS
2248-2248 0 CROSS
2308-2308 0 UP
2318-2318 0 UP
2328-2328 0 UP
2338-2338 0 UP
2358-2358 0 CROSS
2418-2418 0 TRIANGLE
2458-2458 0 TRIANGLE
2518-2518 0 UP
2538-2538 0 CROSS
2598-2598 0 UP
2608-2608 0 UP
2628-2628 0 CROSS
2708-2708 0 RIGHT
2728-2728 0 CROSS
2828-2828 0 CROSS
2928-2928 0 RIGHT
2948-2948 0 CROSS
3248-3248 0 CROSS
3368-3368 0 DOWN
3378-3378 0 DOWN
3388-3388 0 DOWN
3398-3398 0 DOWN
3418-3418 0 CROSS
3478-3478 0 CROSS
")
zk_run_front_end(3559 280 --dump-frames 818:3558 "${WORK}/frames")

file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()

zk_check_goldens(0818,name_edit_typed 0968,roster_renamed 2418,roster_reset 3558,roster_loaded)
message(STATUS "the pad renamed a player, saved the roster and loaded the name back")
