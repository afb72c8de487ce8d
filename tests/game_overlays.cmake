# The director's overlays in a played game: in a seeded exhibition the
# tip-off's script opens the two teams' panel, which a frame of its hold
# shows at the foot of the picture (the title bar's red line across the
# panel, the broadcaster's logo left of the white tab); a frame before the
# tip-off shows neither.
#
#   cmake -DGAME=path/to/game -DCHECK=path/to/png_colours_check -DWORK=dir -P game_overlays.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --play 7 123 --seed 11 --half-length 2 --frames 6199 --unpaced --headless
                        --dump-frames 5874:6198 ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 500)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
# The red line (88, 0, 0 on the display) over the panel's width, and the
# logo's blue.
set(red "580000")
set(blue "102878")
set(line "@160,278,530,290")
set(logo "@0,295,120,350")
execute_process(COMMAND ${CHECK} ${WORK}/frame006198.png 640 448 ${red}:1000${line} ${blue}:3000${logo}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 6198 does not show the tip-off's panel: ${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/frame005874.png 640 448 ${red}:<10${line} ${blue}:<10${logo}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 5874 already shows a panel: ${err}")
endif()
