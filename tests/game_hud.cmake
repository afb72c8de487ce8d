# The HUD in a seeded exhibition: at frame 41565 the shot clock (5.61 s) is
# above five seconds and its display hidden; at 41645 (4.21 s) the display
# is up and shows 05 in red in the top right corner, the shot clock rounded
# up; the score bug is open at both.
#
#   cmake -DGAME=path/to/game -DCHECK=path/to/hud_frame_check -DWORK=dir -P game_hud.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames 41646 --unpaced --headless
                        --dump-frames 41565:41645 ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
foreach(pair "041565;hidden" "041645;shown")
  list(GET pair 0 n)
  list(GET pair 1 want)
  execute_process(COMMAND ${CHECK} ${WORK}/frame${n}.png ${WORK}/frame${n}.txt ${want} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "frame ${n}: the shot clock display is not ${want} as the game's clocks say")
  endif()
endforeach()
