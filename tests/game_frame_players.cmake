# The game seen: a seeded exhibition's frame 2400, in the pre-game show with
# both teams lined up, shows the ten players where
# the simulation has them (the game's note of their screen positions checked
# against the picture's pixels), and a second run of the same seed writes the
# same picture, byte for byte.
#
#   cmake -DGAME=path/to/game -DCHECK=path/to/frame_players_check -DWORK=dir -P game_frame_players.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()

function(run_game dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames 2401 --unpaced --headless
                          --dump-frames 2400:2400 ${dir} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game ended with ${rc}\n${err}")
  endif()
  foreach(f frame002400.png frame002400.txt)
    if(NOT EXISTS ${dir}/${f})
      message(FATAL_ERROR "the run wrote no ${dir}/${f}")
    endif()
  endforeach()
endfunction()

run_game(${WORK}/a)
execute_process(COMMAND ${CHECK} ${WORK}/a/frame002400.png ${WORK}/a/frame002400.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 2400 does not show the players where the game put them")
endif()

run_game(${WORK}/b)
foreach(f frame002400.png frame002400.txt)
  file(SHA256 ${WORK}/a/${f} first)
  file(SHA256 ${WORK}/b/${f} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of one seed wrote different ${f}")
  endif()
endforeach()
