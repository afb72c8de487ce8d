# The substitutions screen in a game from a pad: a seeded exhibition whose
# home side the pad plays, paused once the game runs. Two downs reach
# "Substitutions" (the controllers and timeout items are off there); CROSS
# opens the screen, whose first message (substitutions are set to AUTO) a
# CROSS closes. One run marks the first court row, goes down to the first
# bench row and swaps them, and TRIANGLE queues the substitution ("will take
# effect at the next dead ball", closed with CROSS); the other closes the
# screen without a change. Both resume with TRIANGLE. The runs are the same
# up to the next dead ball; there the substitute comes on and the games go
# apart.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_coaching_screens.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/swap" "${WORK}/keep")

function(check _dir _frame _what)
  execute_process(COMMAND ${CHECK} "${WORK}/${_dir}/frame00${_frame}.png" 640 448 ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "${_dir} frame ${_frame}: ${_what}\n${_err}")
  endif()
endfunction()

function(play _dir)
  execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames 6550 --unpaced --headless
                          --input "${WORK}/${_dir}/pad.txt" --dump-frames 5890:6549 "${WORK}/${_dir}"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 300)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the ${_dir} run ended with ${_rc}\n${_err}")
  endif()
endfunction()

set(_open "1 0 -\n5850-5850 0 START\n5860-5860 0 DOWN\n5870-5870 0 DOWN\n5880-5880 0 CROSS\n5900-5900 0 CROSS\n")
file(WRITE "${WORK}/swap/pad.txt"
     "${_open}5920-5920 0 CROSS\n5930-5930 0 DOWN\n5940-5940 0 DOWN\n5950-5950 0 DOWN\n5960-5960 0 DOWN\n"
     "5970-5970 0 DOWN\n5980-5980 0 CROSS\n5990-5990 0 TRIANGLE\n6010-6010 0 CROSS\n6030-6030 0 TRIANGLE\n")
file(WRITE "${WORK}/keep/pad.txt"
     "${_open}5920-5920 0 TRIANGLE\n6030-6030 0 TRIANGLE\n")
play(swap)
play(keep)

# The screen's caption and its grid's highlighted row; the bottom strip of a
# message (as the frame buffer holds their colours).
set(_caption d8a828:400@180,28,460,68)
set(_no_caption d8a828:<1@180,28,460,68)
check(swap 5895 "CROSS on \"Substitutions\" did not open the substitutions screen" ${_caption})
check(swap 6000 "the swap's TRIANGLE did not leave the screen showing its message" ${_caption})
check(swap 6045 "the game did not come back from the pause" ${_no_caption})
check(keep 6045 "the game did not come back from the pause" ${_no_caption})

# The players' places each dumped frame lists: alike while the queued
# substitution waits, apart once the substitute plays.
file(SHA256 "${WORK}/swap/frame006050.txt" _a)
file(SHA256 "${WORK}/keep/frame006050.txt" _b)
if(NOT _a STREQUAL _b)
  message(FATAL_ERROR "the queued substitution changed the game before a dead ball")
endif()
file(SHA256 "${WORK}/swap/frame006549.txt" _a)
file(SHA256 "${WORK}/keep/frame006549.txt" _b)
if(_a STREQUAL _b)
  message(FATAL_ERROR "the substitution made on the screen never came into the game")
endif()
message(STATUS "the substitutions screen opens from the pause menu and its swap comes into the game")
