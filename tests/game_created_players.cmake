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
330-330 0 DOWN
350-350 0 CROSS
410-410 0 CROSS
500-500 0 DOWN
510-510 0 DOWN
520-520 0 DOWN
530-530 0 CROSS
540-540 0 CROSS
550-550 0 DOWN
560-560 0 CIRCLE
570-570 0 R1
580-580 0 CROSS
590-590 0 L1
660-660 0 TRIANGLE
740-740 0 CROSS
840-840 0 TRIANGLE
906-906 0 TRIANGLE
946-946 0 TRIANGLE
1006-1006 0 UP
1026-1026 0 CROSS
1086-1086 0 DOWN
1096-1096 0 DOWN
1116-1116 0 CROSS
1176-1176 0 DOWN
1196-1196 0 CROSS
1276-1276 0 CROSS
1376-1376 0 RIGHT
1396-1396 0 CROSS
1696-1696 0 CROSS
1756-1756 0 TRIANGLE
1796-1796 0 TRIANGLE
")
execute_process(COMMAND ${GAME} --frames 1860 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 640:820 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

# The screens on the stack at the pictures' frames.
foreach(_pair "0640;screens 0 200 50 51" "0720;screens 0 200 50" "0820;screens 0 200 50 51")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _want)
  file(READ "${WORK}/frames/frame00${_frame}.txt" _got)
  string(STRIP "${_got}" _got)
  if(NOT _got STREQUAL _want)
    message(FATAL_ERROR "frame ${_frame} shows \"${_got}\", not \"${_want}\"")
  endif()
endforeach()
foreach(_pair "0640;create_player_edited" "0720;created_players_list" "0820;create_player_reopened")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _golden)
  execute_process(COMMAND ${CHECK} ${GOLDEN}/${_golden}.png ${WORK}/frames/frame00${_frame}.png
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "frame ${_frame} is not ${_golden}.png: ${_err}")
  endif()
endforeach()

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
