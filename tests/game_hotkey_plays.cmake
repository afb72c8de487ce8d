# The offensive hot-key plays from a pad in a seeded exhibition whose home
# side the pad plays: CROSS skips the introductions and the walk-out; START
# pauses, four ups and CROSS open the coaching menu, four downs and CROSS
# its offensive plays. The first play holds the first button, the fifth none;
# four downs and CROSS ask for the button, CROSS takes the first: the fifth
# play holds it now and the first none. Three TRIANGLEs go back through the
# coaching and pause menus and the game runs on.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_hotkey_plays.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(check _frame _what)
  execute_process(COMMAND ${CHECK} "${WORK}/frame00${_frame}.png" 640 448 ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "frame ${_frame}: ${_what}\n${_err}")
  endif()
endfunction()

set(_pad "1 0 -\n1000-1000 0 CROSS\n1400-1400 0 CROSS\n1800-1800 0 CROSS\n2200-2200 0 CROSS\n3400-3400 0 START\n")
# Up from the first item wraps to "Quit Game"; three more reach the coaching
# menu whether or not a replay is there to offer.
foreach(_f 3420 3430 3440 3450)
  string(APPEND _pad "${_f}-${_f} 0 UP\n")
endforeach()
string(APPEND _pad "3460-3460 0 CROSS\n")
foreach(_f 3480 3490 3500 3510)
  string(APPEND _pad "${_f}-${_f} 0 DOWN\n")
endforeach()
string(APPEND _pad "3520-3520 0 CROSS\n")
foreach(_f 3540 3550 3560 3570)
  string(APPEND _pad "${_f}-${_f} 0 DOWN\n")
endforeach()
string(APPEND _pad "3590-3590 0 CROSS\n3610-3610 0 CROSS\n3630-3630 0 TRIANGLE\n3650-3650 0 TRIANGLE\n"
       "3670-3670 0 TRIANGLE\n")
file(WRITE "${WORK}/pad.txt" "${_pad}")
execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames 3700 --unpaced --headless
                        --input "${WORK}/pad.txt" --dump-frames 3400:3699 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 300)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run ended with ${_rc}\n${_err}")
endif()

# The pause menu's panel along its top; the first button's glyph (blue) in
# the button column of the first and the fifth row of the list.
set(_pause_top 080848:4000@180,96,460,140)
set(_no_pause_top 080848:<1@180,96,460,140)
set(_first_row 2858c8:100@400,160,444,184)
set(_no_first_row 2858c8:<1@400,160,444,184)
set(_fifth_row 2858c8:100@400,244,444,268)
set(_no_fifth_row 2858c8:<1@400,244,444,268)

check(3415 "START did not open the pause menu" ${_pause_top})
check(3535 "the coaching menu's offensive plays do not list the first play on the first button"
      ${_first_row} ${_no_fifth_row})
check(3625 "CROSS on the fifth play and the first button did not move the button to it"
      ${_no_first_row} ${_fifth_row})
check(3695 "TRIANGLE did not go back to the game" ${_no_pause_top} ${_no_fifth_row})
file(SHA256 "${WORK}/frame003685.txt" _a)
file(SHA256 "${WORK}/frame003695.txt" _b)
if(_a STREQUAL _b)
  message(FATAL_ERROR "the game does not run on after the menus close")
endif()
