# The player lock from a pad in a seeded exhibition whose home side the pad
# plays: CROSS skips the introductions and the walk-out; START pauses, four
# ups and CROSS open the coaching menu, six downs and CROSS its player lock.
# The pad drives the home team's fifth court player; three downs choose the
# third and TRIANGLE locks the pad to him, and he is the pad's player at once
# (the frame notes' "pad0" line names side and slot). Two more TRIANGLEs go
# back through the coaching and pause menus, and as the game runs on the pad
# keeps him.
#
#   cmake -DGAME=path/to/game -DWORK=dir -P game_player_lock.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME WORK)

set(_pad "1 0 -\n1000-1000 0 CROSS\n1400-1400 0 CROSS\n1800-1800 0 CROSS\n2200-2200 0 CROSS\n3400-3400 0 START\n")
# Up from the first item wraps to "Quit Game"; three more reach "Coaching".
foreach(_f 3420 3430 3440 3450)
  string(APPEND _pad "${_f}-${_f} 0 UP\n")
endforeach()
string(APPEND _pad "3460-3460 0 CROSS\n")
foreach(_f 3480 3490 3500 3510 3520 3530)
  string(APPEND _pad "${_f}-${_f} 0 DOWN\n")
endforeach()
string(APPEND _pad "3540-3540 0 CROSS\n")
foreach(_f 3560 3570 3580)
  string(APPEND _pad "${_f}-${_f} 0 DOWN\n")
endforeach()
string(APPEND _pad "3600-3600 0 TRIANGLE\n3620-3620 0 TRIANGLE\n3640-3640 0 TRIANGLE\n")
file(WRITE "${WORK}/pad.txt" "${_pad}")
execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames 4000 --unpaced --headless
                        --input "${WORK}/pad.txt" --dump-frames 3530:3999 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 300)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run ended with ${_rc}\n${_err}")
endif()

zk_check_note("${WORK}" 3535 "902 900 940" "0 5" "the coaching menu is not open, or the pad drives another player")
zk_check_note("${WORK}" 3545 "902 900 940 922" "0 5" "CROSS on \"Player Lock\" did not open the player lock")
zk_check_note("${WORK}" 3595 "902 900 940 922" "0 5" "the lock was taken before TRIANGLE")
zk_check_note("${WORK}" 3605 "902 900 940" "0 3" "TRIANGLE did not hand the pad the third player and go back")
zk_check_note("${WORK}" 3660 "902" "0 3" "the menus did not close")
# Every frame of the game after: the pad keeps him.
foreach(_f RANGE 3660 3999)
  zk_check_note("${WORK}" ${_f} "902" "0 3" "the pad lost its locked player")
endforeach()
file(SHA256 "${WORK}/frame003700.txt" _a)
file(SHA256 "${WORK}/frame003999.txt" _b)
if(_a STREQUAL _b)
  message(FATAL_ERROR "the game does not run on after the menus close")
endif()
message(STATUS "the player lock opens from the coaching menu and holds the pad to the chosen player")
