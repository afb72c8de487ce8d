# The game's libraries, each with its place on the link line of everything
# that links the game (zk_link_game):
#   ABOVE  first: it calls into the game and nothing of the game calls it
#   GROUP  the rescanned group: the libraries that still call one another
#          both ways
#   BELOW  after the group, in the order they are added: each calls only what
#          stands after it
#   HOST   last, as a group of its own: the host layer and the IOP modules it
#          runs, which call one another both ways
set(ZK_LINK_PLACES ABOVE GROUP BELOW HOST)

function(zk_place_game_library name place)
  if(NOT place IN_LIST ZK_LINK_PLACES)
    message(FATAL_ERROR "${name}: no place ${place} on the link line (${ZK_LINK_PLACES})")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZK_GAME_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY ZK_GAME_LIBRARIES_${place} ${name})
endfunction()

# A static library of the given sources at its place.
function(zk_add_game_library name place)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Src)
  zk_place_game_library(${name} ${place})
endfunction()

# The C and C++ sources of a folder, so that adding a module needs no edit
# here.
function(zk_folder_sources out dir)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# One static library of every source in a folder.
function(zk_add_folder_library name dir place)
  zk_folder_sources(_srcs ${dir})
  if(_srcs)
    zk_add_game_library(${name} ${place} ${_srcs})
  endif()
endfunction()

# Links a target with the game: its libraries at their places.
function(zk_link_game target)
  foreach(_place ${ZK_LINK_PLACES})
    get_property(_libs_${_place} GLOBAL PROPERTY ZK_GAME_LIBRARIES_${_place})
  endforeach()
  target_link_libraries(${target} PRIVATE ${_libs_ABOVE} "$<LINK_GROUP:RESCAN,${_libs_GROUP}>" ${_libs_BELOW}
                        "$<LINK_GROUP:RESCAN,${_libs_HOST}>" ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Src)
  if(ZK_LTO)
    # Only the game is linked as one program; the rest take the plain code.
    target_link_options(${target} PRIVATE
      $<IF:$<BOOL:$<TARGET_PROPERTY:ZK_WHOLE_PROGRAM>>,-flto=auto,-fno-lto>)
  endif()
endfunction()

# The game's libraries so far carry the intermediate code of link-time
# optimisation beside their plain code, and the target is linked with it.
# They are compiled at -O3, which the intermediate code keeps: the inlined
# small loops of the simulation make a game about a tenth faster, and with
# neither fast-math nor contraction its results are the same.
function(zk_link_whole_program target)
  if(NOT ZK_LTO)
    return()
  endif()
  get_property(_libs GLOBAL PROPERTY ZK_GAME_LIBRARIES)
  foreach(_lib ${_libs})
    target_compile_options(${_lib} PRIVATE -flto=auto -ffat-lto-objects -O3)
  endforeach()
  set_target_properties(${target} PROPERTIES ZK_WHOLE_PROGRAM ON)
endfunction()

# A test executable per folder under tests/, run by ctest.
function(zk_add_test_folder name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  zk_link_game(${name} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZK_TEST_DISC=${PROJECT_BINARY_DIR}/disc")
endfunction()
