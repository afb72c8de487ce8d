# The created players from a pad, through a roster save: the title menu's
# "Rosters" opens the roster menu and "Created Players" the empty list;
# CROSS on "Create a new player" makes "A Player1" and opens his edit screen,
# where the jersey goes up twice to 2, the height down to 5'11" and, on the
# "Appearance" page, the face to "Face 2" (golden create_player_edited.png);
# TRIANGLE lists him unassigned (golden created_players_list.png) and CROSS
# opens him again with his edits (golden create_player_reopened.png). The
# memory card's "Save Game Data" writes the roster "Roster1", whose created
# player block holds his names and his record as edited.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_created_players.cmake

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
432-432 0 DOWN
452-452 0 CROSS
512-512 0 CROSS
602-602 0 DOWN
612-612 0 DOWN
622-622 0 DOWN
632-632 0 CROSS
642-642 0 CROSS
652-652 0 DOWN
662-662 0 CIRCLE
672-672 0 R1
682-682 0 CROSS
692-692 0 L1
762-762 0 TRIANGLE
842-842 0 CROSS
942-942 0 TRIANGLE
1008-1008 0 TRIANGLE
1048-1048 0 TRIANGLE
1108-1108 0 UP
1128-1128 0 CROSS
1188-1188 0 DOWN
1198-1198 0 DOWN
1218-1218 0 CROSS
1278-1278 0 DOWN
1298-1298 0 CROSS
1378-1378 0 CROSS
1478-1478 0 RIGHT
1498-1498 0 CROSS
1798-1798 0 CROSS
1858-1858 0 TRIANGLE
1898-1898 0 TRIANGLE
")
zk_run_front_end(1962 280 --dump-frames 742:922 "${WORK}/frames")

# The screens on the stack at the pictures' frames.
foreach(_pair "0742;screens 0 200 50 51" "0822;screens 0 200 50" "0922;screens 0 200 50 51")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _want)
  file(READ "${WORK}/frames/frame00${_frame}.txt" _got)
  string(STRIP "${_got}" _got)
  if(NOT _got STREQUAL _want)
    message(FATAL_ERROR "frame ${_frame} shows \"${_got}\", not \"${_want}\"")
  endif()
endforeach()
zk_check_goldens(0742,create_player_edited 0822,created_players_list 0922,create_player_reopened)

file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()

# The created player block: the last names (374 bytes after the first names,
# 5482 after the block's start), the records 92 bytes in, 228 bytes each.
file(READ "${_saves}" _hex HEX)
string(FIND "${_hex}" "506c617965723100" _at)   # "Player1" and its 0
if(_at LESS 0)
  message(FATAL_ERROR "the save holds no created player \"Player1\"")
endif()
math(EXPR _block "${_at} / 2 - 5482")
function(byte_at offset out)
  math(EXPR _i "(${_block} + ${offset}) * 2")
  string(SUBSTRING "${_hex}" ${_i} 2 _b)
  math(EXPR _v "0x${_b}")
  set(${out} ${_v} PARENT_SCOPE)
endfunction()
set(_record 92)
foreach(_check "5108;65;first name A" "5109;0;first name A"
               "6604;1;slot in use"
               "92+46;1;created flag" "92+37;2;jersey" "92+48;71;height" "92+49;0;height's high byte"
               "92+50;164;weight from his height" "92+91;1;face")
  list(GET _check 0 _off)
  list(GET _check 1 _want)
  list(GET _check 2 _what)
  math(EXPR _off "${_off}")
  byte_at(${_off} _got)
  if(NOT _got EQUAL _want)
    message(FATAL_ERROR "the saved created player's ${_what} is ${_got}, not ${_want}")
  endif()
endforeach()
message(STATUS "the pad created and edited a player, and the roster save holds him")
