# The crowd in a played seeded game (halves of two minutes, a game with a
# run of home baskets and long away free throws): its trace, listed by tracedraw, shows the excitement input
# rising with home baskets, a home run counted in it, and the stomping loop
# turned up around the away team's free throws and silent at the start.
#
#   cmake -DGAME=game -DTOOL=tracedraw -DWORK=dir -P game_crowd.cmake

if(NOT GAME OR NOT TOOL OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${GAME} --play 7 123 --seed 78 --half-length 2 --unpaced --headless --trace ${WORK}/game.trace
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${rc}\n${err}")
endif()
execute_process(COMMAND ${TOOL} ${WORK}/game.trace RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tracedraw ended with ${rc}\n${err}")
endif()
if(NOT out MATCHES "game 0: crowd input (-?[0-9.]+) to (-?[0-9.]+), stomp ([0-9.]+) \\(([0-9]+) free-throw frames\\), run excitement (-?[0-9.]+), home baskets ([0-9]+) raising the input ([0-9]+)")
  message(FATAL_ERROR "tracedraw listed no crowd:\n${out}")
endif()
set(low ${CMAKE_MATCH_1})
set(high ${CMAKE_MATCH_2})
set(stomp ${CMAKE_MATCH_3})
set(stomping ${CMAKE_MATCH_4})
set(run ${CMAKE_MATCH_5})
set(baskets ${CMAKE_MATCH_6})
set(raised ${CMAKE_MATCH_7})
message(STATUS "crowd input ${low} to ${high}, stomp ${stomp} over ${stomping} free-throw frames, run ${run}, "
               "${raised} of ${baskets} home baskets raised the input")

# Home baskets: most raise the input in the frame they are scored (late in a
# game a wide lead may excite the crowd less).
if(baskets LESS 3 OR raised LESS 1)
  message(FATAL_ERROR "${baskets} home baskets, ${raised} raising the input")
endif()
math(EXPR twice "${raised} * 2")
if(NOT twice GREATER baskets)
  message(FATAL_ERROR "only ${raised} of ${baskets} home baskets raised the input")
endif()
# Four unanswered home points start a run of 20 points of excitement.
if(run LESS 20)
  message(FATAL_ERROR "no home run reached the crowd (run excitement at most ${run})")
endif()
if(NOT high GREATER 0.8 OR NOT low LESS 0.3)
  message(FATAL_ERROR "the input barely moved: ${low} to ${high}")
endif()
# The stomp builds while an away free throw swells the crowd.
if(stomping LESS 30 OR NOT stomp GREATER 0.5)
  message(FATAL_ERROR "the crowd stomped to ${stomp} in ${stomping} free-throw frames")
endif()

# The first frame's crowd: the stomping loop plays silently.
if(NOT out MATCHES "game 0: crowd at frame [0-9]+ input -?[0-9.]+ stomp 0.000 mode")
  message(FATAL_ERROR "the first frame's crowd stomps:\n${out}")
endif()
