# A seeded exhibition's drawn frames are the same, byte for byte, whatever
# the number of threads that draw them.
#
#   cmake -DGAME=path/to/game -DWORK=dir -P game_raster_threads.cmake

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()

set(first 600)
set(last 619)

function(run_game threads)
  set(dir ${WORK}/t${threads})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  math(EXPR frames "${last} + 1")
  execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames ${frames} --unpaced --headless
                          --raster-threads ${threads} --dump-frames ${first}:${last} ${dir}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game with ${threads} threads ended with ${rc}\n${err}")
  endif()
endfunction()

run_game(1)
file(GLOB pictures RELATIVE ${WORK}/t1 ${WORK}/t1/*.png)
list(LENGTH pictures count)
math(EXPR want "${last} - ${first} + 1")
if(NOT count EQUAL want)
  message(FATAL_ERROR "one thread wrote ${count} pictures, not ${want}")
endif()
foreach(threads 2 3 4 8)
  run_game(${threads})
  foreach(p ${pictures})
    file(SHA256 ${WORK}/t1/${p} one)
    if(NOT EXISTS ${WORK}/t${threads}/${p})
      message(FATAL_ERROR "${threads} threads wrote no ${p}")
    endif()
    file(SHA256 ${WORK}/t${threads}/${p} many)
    if(NOT one STREQUAL many)
      message(FATAL_ERROR "${p} drawn by ${threads} threads differs from one thread's")
    endif()
  endforeach()
endforeach()
