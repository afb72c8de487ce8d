# The game trace of a seeded exhibition: two runs of one seed write the same
# bytes; the drawing tool reads it, draws a frame of the court and the shot
# chart, and the pictures have their size and show both teams' colours.
#
#   cmake -DGAME=game -DTOOL=tracedraw -DCHECK=png_colours_check -DWORK=dir -P game_trace.cmake

if(NOT GAME OR NOT TOOL OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

foreach(run a b)
  execute_process(COMMAND ${GAME} --play 7 123 --frames 2000 --unpaced --headless --seed 3 --trace ${WORK}/${run}.trace
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game ended with ${rc}\n${err}")
  endif()
endforeach()
file(SIZE ${WORK}/a.trace size)
if(size LESS 10000)
  message(FATAL_ERROR "the trace holds only ${size} bytes")
endif()
file(SHA256 ${WORK}/a.trace first)
file(SHA256 ${WORK}/b.trace second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of one seed wrote different traces")
endif()

execute_process(COMMAND ${TOOL} ${WORK}/a.trace --frame 600 ${WORK}/court.png --shots ${WORK}/shots.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tracedraw ended with ${rc}\n${err}")
endif()
if(NOT out MATCHES "game 0: home 7 colour ([0-9A-F]+) [0-9A-F]+, away 123 colour ([0-9A-F]+)")
  message(FATAL_ERROR "tracedraw listed no game of teams 7 and 123:\n${out}")
endif()
set(home ${CMAKE_MATCH_1})
set(away ${CMAKE_MATCH_2})
if(home STREQUAL away)
  message(FATAL_ERROR "the two teams have one colour, ${home}")
endif()
if(NOT out MATCHES "game 0: frames 0-([0-9]+)")
  message(FATAL_ERROR "tracedraw listed no frames:\n${out}")
endif()
# The court view: each team's score box (about 6000 pixels) and five player discs
# (some 500 each); the chart: each team's band.
execute_process(COMMAND ${CHECK} ${WORK}/court.png 1200 800 ${home}:7500 ${away}:7500 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the court at frame 600 does not show both teams")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/shots.png 1000 560 ${home}:5000 ${away}:5000 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the shot chart does not show both teams")
endif()

# Anything but a trace is refused with why.
execute_process(COMMAND ${TOOL} ${WORK}/court.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "court.png: byte 0: not a game trace")
  message(FATAL_ERROR "tracedraw took a PNG for a trace (${rc}): ${err}")
endif()
