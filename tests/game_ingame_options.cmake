# The in-game options from a pad: a seeded exhibition whose home side the pad
# plays, paused once the game is under way. Two downs reach "Options" on the
# pause menu and CROSS opens the in-game options over the frozen game on its
# rules; CROSS there turns "Shot Clock" off, TRIANGLE goes back to the pause
# menu and a second TRIANGLE back to play.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_ingame_options.cmake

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

file(WRITE "${WORK}/pad.txt" "1 0 -\n6200-6200 0 START\n6220-6220 0 DOWN\n6230-6230 0 DOWN\n6250-6250 0 CROSS\n"
                             "6300-6300 0 CROSS\n6330-6330 0 TRIANGLE\n6370-6370 0 TRIANGLE\n")
execute_process(COMMAND ${GAME} --play 7 123 --seed 1 --frames 6410 --unpaced --headless --input "${WORK}/pad.txt"
                        --dump-frames 6280:6409 "${WORK}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 500)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run ended with ${_rc}\n${_err}")
endif()

# The pause menu's panel along its top; the options screen's panel between
# its category strip and its rows (as the frame buffer holds their colours).
set(_pause_top 080848:4000@180,96,460,140)
set(_no_pause_top 080848:<1@180,96,460,140)
set(_options_panel 000828:3000@40,97,600,104)
set(_no_options_panel 000828:<1@40,97,600,104)

check(6280 "CROSS on \"Options\" did not open the in-game options" ${_no_pause_top} ${_options_panel})
check(6350 "TRIANGLE did not go back to the pause menu" ${_pause_top} ${_no_options_panel})
check(6400 "the second TRIANGLE did not resume the game" ${_no_pause_top} ${_no_options_panel})
file(SHA256 "${WORK}/frame006310.txt" _a)
file(SHA256 "${WORK}/frame006320.txt" _b)
if(NOT _a STREQUAL _b)
  message(FATAL_ERROR "the game moves under the in-game options")
endif()
file(SHA256 "${WORK}/frame006395.txt" _a)
file(SHA256 "${WORK}/frame006405.txt" _b)
if(_a STREQUAL _b)
  message(FATAL_ERROR "the game does not run on after the options")
endif()
message(STATUS "the pause menu opens the in-game options, which go back to it and then to play")
