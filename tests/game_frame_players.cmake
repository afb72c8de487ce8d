# The game seen: a seeded exhibition's frame 11054, through the
# wide Press camera of a pad's user (the pre-game show is the scripted
# demonstration cameras', which never frame all ten), shows the ten players where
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
  file(WRITE ${dir}/pad.txt "0 0 -\n")
  execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames 11055 --unpaced --headless
                          --input ${dir}/pad.txt --camera Press
                          --dump-frames 11054:11054 ${dir} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game ended with ${rc}\n${err}")
  endif()
  foreach(f frame011054.png frame011054.txt)
    if(NOT EXISTS ${dir}/${f})
      message(FATAL_ERROR "the run wrote no ${dir}/${f}")
    endif()
  endforeach()
endfunction()

run_game(${WORK}/a)
execute_process(COMMAND ${CHECK} ${WORK}/a/frame011054.png ${WORK}/a/frame011054.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 11054 does not show the players where the game put them")
endif()

run_game(${WORK}/b)
foreach(f frame011054.png frame011054.txt)
  file(SHA256 ${WORK}/a/${f} first)
  file(SHA256 ${WORK}/b/${f} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of one seed wrote different ${f}")
  endif()
endforeach()
