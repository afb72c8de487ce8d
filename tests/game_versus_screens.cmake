# A seeded exhibition of team 7 (its own loading picture) against team 50
# (none: the generic one) loads through the versus screen and plays: the
# home team's hold shows its picture's tiles over its colour, the away
# team's the generic picture's greys over its own, the finale's trim bands
# come in both colours, the matchup overlay slides them off over the game's
# first frames, and the opening tip follows. The frames picked are those of
# this seed: a change to the loading's frames moves them.
#
#   cmake -DGAME=game -DTOOL=tracedraw -DCHECK=png_colours_check -DWORK=dir -P game_versus_screens.cmake

if(NOT GAME OR NOT TOOL OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run _name _frames _dump)
  execute_process(COMMAND ${GAME} --play 7 50 --seed 5 --unpaced --headless --frames ${_frames}
                          --dump-frames ${_dump} ${WORK}/${_name} ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 600)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the game ended with ${_rc}\n${_err}")
  endif()
endfunction()

function(check _file _what)
  execute_process(COMMAND ${CHECK} ${_file} 640 448 ${ARGN} RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_what}\n${_err}")
  endif()
endfunction()

# The colours as the frame buffer holds them: team 7's and team 50's main
# colours, their trim bands (205/256 of them), the balls of a team's own
# picture and the greys of the generic one.
set(_home 4898c8)
set(_away 486828)
set(_home_band 387898)
set(_away_band 385828)
set(_ball e87018)
set(_grey 505050)

run(home 320 300:300)
check(${WORK}/home/frame000300.png "the home team's hold does not show its picture over its colour"
      ${_home}:30000 ${_ball}:200 ${_grey}:<50)
run(away 720 700:700)
check(${WORK}/away/frame000700.png "the away team's hold does not show the generic picture over its colour"
      ${_away}:30000 ${_grey}:500 ${_ball}:<20)

run(game 6000 1000:1220 --trace ${WORK}/game.trace)
check(${WORK}/game/frame001020.png "the finale does not bring in both teams' trim bands"
      ${_home_band}:20000 ${_away_band}:20000)
# The game's first frame is the first with the players' positions beside it.
file(GLOB _positions ${WORK}/game/frame*.txt)
list(SORT _positions)
list(GET _positions 0 _first)
string(REGEX MATCH "frame([0-9]+)\\.txt$" _ ${_first})
math(EXPR _start "${CMAKE_MATCH_1}")
if(_start LESS 1030)
  message(FATAL_ERROR "the game started at frame ${_start}, before the versus screen's presentation ended")
endif()
foreach(_offset 2 150)
  math(EXPR _f "${_start} + ${_offset}")
  string(LENGTH "${_f}" _n)
  math(EXPR _pad "6 - ${_n}")
  string(REPEAT "0" ${_pad} _zeros)
  set(_file ${WORK}/game/frame${_zeros}${_f}.png)
  if(_offset EQUAL 2)
    check(${_file} "the matchup overlay's bands are not over the game's first frames" ${_home_band}:20000
          ${_away_band}:20000)
  else()
    check(${_file} "the matchup overlay's bands did not slide off" ${_home_band}:<100 ${_away_band}:<100)
  endif()
endforeach()

# The opening tip: the game reaches its jump ball (game state 5).
execute_process(COMMAND ${TOOL} ${WORK}/game.trace RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "tracedraw ended with ${_rc}\n${_err}")
endif()
if(NOT _out MATCHES "game 0: game state 2 cameras" OR NOT _out MATCHES "game 0: game state 5 cameras 11:")
  message(FATAL_ERROR "the game did not go on to its opening tip:\n${_out}")
endif()
message(STATUS "the game loads through the versus screen and the matchup overlay to its opening tip")
